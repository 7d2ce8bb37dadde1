#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/sdk/AdTypes.h"
#include "framework/core/Dictionary.h"
#include "framework/services/AnalyticsTarget.h"

namespace BrelFramework::Fw {
class MediationManager;
}

// The kinds of the game's analytics events; each has one event name.
enum class LogEventKind : int {
    AdInterstitial = 0,
    AdReward = 1,
    Login = 2,
    FirstPlay = 3,  // has a name; nothing sends it
    FirstMerge = 4,
    StageClear2 = 5,
    GameOver2 = 6,
    CardRankUp = 7,
    BossChallenge = 8,
    AdInterstitialMiss = 9,
    AdInterstitialFailed = 10,
    Count = 11,  // the number of kinds, never sent
};

// The game's one source of analytics events: each operation builds a flat set of text parameters (the tag and
// the remote tag first, the app version last) and sends it through the mediation manager to every service.
class EventLogManager {
public:
    // Parameter keys; the revenue keys are those of the ads manager's revenue set.
    struct Keys {
        static constexpr const char* Tag = "tag";
        static constexpr const char* RemoteTag = "remote_tag";
        static constexpr const char* AppVersion = "app_version";
        static constexpr const char* TotalMergeCount = "total_merge_count";
        static constexpr const char* PlaySeconds = "play_seconds";
        static constexpr const char* BattlePlaySeconds = "battle_play_seconds";
        static constexpr const char* BattleSpeedIndex = "battle_speed_index";
        static constexpr const char* Area = "area";
        static constexpr const char* Stage = "stage";
        static constexpr const char* Wave = "wave";
        static constexpr const char* GameOverCount = "game_over_count";
        static constexpr const char* HighestArea = "highest_area";
        static constexpr const char* HighestStage = "highest_stage";
        static constexpr const char* HighestWave = "highest_wave";
        static constexpr const char* DeckCardIds = "deck_card_ids";
        static constexpr const char* HpLevel = "hp_level";
        static constexpr const char* DeckLevel = "deck_level";
        static constexpr const char* CarryOverLevel = "carry_over_level";
        static constexpr const char* CardId = "card_id";
        static constexpr const char* Rank = "rank";
        static constexpr const char* Experience = "experience";
        static constexpr const char* ChallengeLevel = "challenge_level";
        static constexpr const char* BossChallengeCount = "boss_challenge_count";
        static constexpr const char* Result = "result";
        static constexpr const char* CardTokens = "card_tokens";
        static constexpr const char* ErrorCode = "error_code";
        static constexpr const char* ErrorMessage = "error_message";
        static constexpr const char* NetworkErrorCode = "network_error_code";
        static constexpr const char* NetworkErrorMessage = "network_error_message";
        static constexpr const char* LoadFailureInfo = "load_failure_info";
        static constexpr const char* Placement = "placement";
        static constexpr const char* AdNetwork = "ad_network";
        static constexpr const char* AdUnitId = "ad_unit_id";
        static constexpr const char* AdFormat = "ad_format";
        static constexpr const char* Revenue = "revenue";
    };
    static constexpr const char* TagValue = "vessin";
    // The remote tag while the game's remote values are not set up.
    static constexpr const char* RemoteTagFallback = "unset";

    explicit EventLogManager(BrelFramework::Fw::MediationManager* mediation);
    EventLogManager(const EventLogManager&) = delete;
    EventLogManager& operator=(const EventLogManager&) = delete;

    // The event name of a kind; the empty text outside the kinds.
    static const char* EventName(LogEventKind kind);

    // The two common parameters only: no app version.
    void LogLogin();
    void LogFirstMerge(int totalMergeCount, int totalPlaySeconds, int battlePlaySeconds, int battleSpeedIndex);
    void LogStageClear(int area, int stage, int gameOverCount, int totalPlaySeconds, int battlePlaySeconds,
                       int battleSpeedIndex);
    // The deck's card ids go out sorted ascending, joined with ",".
    void LogGameOver(int area, int stage, int wave, int highestArea, int highestStage, int highestWave,
                     const std::vector<int>& deckCardIds, int hpLevel, int deckLevel, int carryOverLevel,
                     int gameOverCount, int totalPlaySeconds, int battlePlaySeconds, int battleSpeedIndex);
    void LogAdInterstitialMiss(int totalPlaySeconds, int battlePlaySeconds, int battleSpeedIndex);
    void LogCardRankUp(int cardId, int rank, int experience);
    // Result 1: the challenge starts; 2: defeat; 3: victory.
    void LogBossChallenge(int challengeLevel, int bossChallengeCount, int result, int cardTokens,
                          const std::vector<int>& deckCardIds, int hpLevel, int deckLevel, int carryOverLevel);
    // The app version comes third here, before the error's fields.
    void LogAdInterstitialFailed(const Engine::Sdk::AdError& error);
    // From a revenue set of the ads manager, which carries every key read here.
    void LogAdInterstitial(const std::string& placement, const BrelFramework::Fw::StringDictionary& revenue);
    void LogAdReward(const std::string& placement, const BrelFramework::Fw::StringDictionary& revenue);

    const std::string& AppVersion() const { return _appVersion; }

private:
    BrelFramework::Fw::StringDictionary Common() const;
    void Finish(LogEventKind kind, BrelFramework::Fw::StringDictionary parameters, bool withVersion) const;
    void LogAdEvent(const std::string& placement, const BrelFramework::Fw::StringDictionary& revenue,
                    bool rewarded) const;

    Engine::Ref<BrelFramework::Fw::MediationManager> _mediation;
    std::string _appVersion;
};
