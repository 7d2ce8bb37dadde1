/*
 * Builds the text parameters of the game's analytics events and passes them to the mediation
 * manager for all targets. Every event starts from the shared set made by Common, gains its own
 * values and leaves through Finish, which turns the kind into a name. Ad events differ in that
 * they copy most of their values from a revenue set, which must be complete. Nothing is queued
 * here: an event logged while there is no mediation manager is dropped.
 */
#include "game/services/EventLogManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/Application.h"
#include "framework/services/MaxAdsClient.h"
#include "framework/services/MediationManager.h"
#include "game/services/ApplicationServices.h"
#include "game/services/GameRemoteConfig.h"

using BrelFramework::Fw::AnalyticsTarget;
using BrelFramework::Fw::StringDictionary;

namespace {

// Indexed by the value of LogEventKind, so the order must follow the enumeration. The assertion
// below catches a missing or extra name, but not two names that changed places.
constexpr const char* kEventNames[] = {
    "ad_interstitial",        "ad_reward",   "login",        "first_play",     "first_merge",
    "stage_clear_2",          "game_over_2", "card_rank_up", "boss_challenge", "ad_interstitial_miss",
    "ad_interstitial_failed",
};
static_assert(std::size(kEventNames) == static_cast<size_t>(LogEventKind::Count));

std::string Number(int value) {
    return std::to_string(value);
}

// Takes the ids by value, so sorting leaves the caller's deck order alone. The same cards give the
// same text in whatever order they are held: {12, 3, 7} becomes "3,7,12". Duplicates are kept, and
// an empty deck gives an empty text.
std::string SortedList(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(ids[i]);
    }
    return text;
}

// The revenue values an ad event copies, under the same keys.
constexpr const char* kCopiedRevenueKeys[] = {
    EventLogManager::Keys::AdNetwork,        EventLogManager::Keys::AdUnitId,
    EventLogManager::Keys::AdFormat,         EventLogManager::Keys::Revenue,
    EventLogManager::Keys::PlaySeconds,      EventLogManager::Keys::BattlePlaySeconds,
    EventLogManager::Keys::BattleSpeedIndex,
};

}  // namespace

// The version is read once here and reused for every event that carries it.
EventLogManager::EventLogManager(BrelFramework::Fw::MediationManager* mediation)
    : _mediation(mediation), _appVersion(Engine::Application::Version()) {}

// Count and anything outside the enumeration give an empty name instead of reading past the table.
const char* EventLogManager::EventName(LogEventKind kind) {
    const int index = static_cast<int>(kind);
    if (index < 0 || index >= static_cast<int>(LogEventKind::Count)) return "";
    return kEventNames[index];
}

// Returns a new set on each call, so callers may add to it freely without affecting other events.
StringDictionary EventLogManager::Common() const {
    StringDictionary parameters;
    parameters[Keys::Tag] = TagValue;
    // Before the remote values are set up (an ad's revenue can come that early) the fallback stands in.
    const GameRemoteConfig* remote = ApplicationServices::RemoteConfig();
    // Decided anew for each event: early ones carry the fallback, and those logged after
    // initialization carry the configured value. The null test has to come first, as the
    // configuration object itself may not exist yet.
    parameters[Keys::RemoteTag] =
        remote && remote->IsInitialized() ? remote->GetEventLogParameter() : std::string(RemoteTagFallback);
    return parameters;
}

// Owns its parameters, so callers can move their set in and must not use it afterwards. With
// withVersion set, the version replaces any value already stored under that key.
void EventLogManager::Finish(LogEventKind kind, StringDictionary parameters, bool withVersion) const {
    if (withVersion) parameters[Keys::AppVersion] = _appVersion;
    BrelFramework::Fw::MediationManager* mediation = _mediation.Get();
    // Quietly gives up; the caller gets no sign that the event was not sent.
    if (!mediation) return;
    mediation->SendEvent(EventName(kind), std::move(parameters), AnalyticsTarget::All);
}

// Sends the shared parameters alone, without the app version.
void EventLogManager::LogLogin() {
    Finish(LogEventKind::Login, Common(), false);
}

// The total play time goes under PlaySeconds, the key that the ad events also fill, and the battle
// time has a key of its own.
void EventLogManager::LogFirstMerge(int totalMergeCount, int totalPlaySeconds, int battlePlaySeconds,
                                    int battleSpeedIndex) {
    StringDictionary p = Common();
    p[Keys::TotalMergeCount] = Number(totalMergeCount);
    p[Keys::PlaySeconds] = Number(totalPlaySeconds);
    p[Keys::BattlePlaySeconds] = Number(battlePlaySeconds);
    p[Keys::BattleSpeedIndex] = Number(battleSpeedIndex);
    Finish(LogEventKind::FirstMerge, std::move(p), true);
}

void EventLogManager::LogStageClear(int area, int stage, int gameOverCount, int totalPlaySeconds, int battlePlaySeconds,
                                    int battleSpeedIndex) {
    StringDictionary p = Common();
    p[Keys::Area] = Number(area);
    p[Keys::Stage] = Number(stage);
    p[Keys::GameOverCount] = Number(gameOverCount);
    p[Keys::PlaySeconds] = Number(totalPlaySeconds);
    p[Keys::BattlePlaySeconds] = Number(battlePlaySeconds);
    p[Keys::BattleSpeedIndex] = Number(battleSpeedIndex);
    Finish(LogEventKind::StageClear2, std::move(p), true);
}

// Apart from the deck, all arguments are plain ints, so a swapped pair still compiles and ends up
// under the wrong key. Check the order at the call whenever this list changes.
void EventLogManager::LogGameOver(int area, int stage, int wave, int highestArea, int highestStage, int highestWave,
                                  const std::vector<int>& deckCardIds, int hpLevel, int deckLevel, int carryOverLevel,
                                  int gameOverCount, int totalPlaySeconds, int battlePlaySeconds,
                                  int battleSpeedIndex) {
    StringDictionary p = Common();
    p[Keys::Area] = Number(area);
    p[Keys::Stage] = Number(stage);
    p[Keys::Wave] = Number(wave);
    p[Keys::HighestArea] = Number(highestArea);
    p[Keys::HighestStage] = Number(highestStage);
    p[Keys::HighestWave] = Number(highestWave);
    p[Keys::DeckCardIds] = SortedList(deckCardIds);
    p[Keys::HpLevel] = Number(hpLevel);
    p[Keys::DeckLevel] = Number(deckLevel);
    p[Keys::CarryOverLevel] = Number(carryOverLevel);
    p[Keys::GameOverCount] = Number(gameOverCount);
    p[Keys::PlaySeconds] = Number(totalPlaySeconds);
    p[Keys::BattlePlaySeconds] = Number(battlePlaySeconds);
    p[Keys::BattleSpeedIndex] = Number(battleSpeedIndex);
    Finish(LogEventKind::GameOver2, std::move(p), true);
}

// Carries play times and battle speed but no placement or revenue keys, unlike the events written
// by LogAdEvent.
void EventLogManager::LogAdInterstitialMiss(int totalPlaySeconds, int battlePlaySeconds, int battleSpeedIndex) {
    StringDictionary p = Common();
    p[Keys::PlaySeconds] = Number(totalPlaySeconds);
    p[Keys::BattlePlaySeconds] = Number(battlePlaySeconds);
    p[Keys::BattleSpeedIndex] = Number(battleSpeedIndex);
    Finish(LogEventKind::AdInterstitialMiss, std::move(p), true);
}

void EventLogManager::LogCardRankUp(int cardId, int rank, int experience) {
    StringDictionary p = Common();
    p[Keys::CardId] = Number(cardId);
    p[Keys::Rank] = Number(rank);
    p[Keys::Experience] = Number(experience);
    Finish(LogEventKind::CardRankUp, std::move(p), true);
}

// The result is sent as the bare number passed in, with no check or translation, so its meaning is
// up to the caller. The deck goes through SortedList, as in LogGameOver, so decks in both events
// can be compared as text.
void EventLogManager::LogBossChallenge(int challengeLevel, int bossChallengeCount, int result, int cardTokens,
                                       const std::vector<int>& deckCardIds, int hpLevel, int deckLevel,
                                       int carryOverLevel) {
    StringDictionary p = Common();
    p[Keys::ChallengeLevel] = Number(challengeLevel);
    p[Keys::BossChallengeCount] = Number(bossChallengeCount);
    p[Keys::Result] = Number(result);
    p[Keys::CardTokens] = Number(cardTokens);
    p[Keys::DeckCardIds] = SortedList(deckCardIds);
    p[Keys::HpLevel] = Number(hpLevel);
    p[Keys::DeckLevel] = Number(deckLevel);
    p[Keys::CarryOverLevel] = Number(carryOverLevel);
    Finish(LogEventKind::BossChallenge, std::move(p), true);
}

void EventLogManager::LogAdInterstitialFailed(const Engine::Sdk::AdError& error) {
    StringDictionary p = Common();
    p[Keys::AppVersion] = _appVersion;
    // Sent as a name, not as a number, unlike the network error code below.
    p[Keys::ErrorCode] = BrelFramework::Fw::MaxAdsClient::ErrorCodeName(error.Code);
    p[Keys::ErrorMessage] = error.Message;
    // The local ads mediate no other network, so there is no mediated error and no load-failure report.
    p[Keys::NetworkErrorCode] = Number(0);
    p[Keys::NetworkErrorMessage] = "";
    p[Keys::LoadFailureInfo] = "";
    // False because the version was already added above; the event still carries it.
    Finish(LogEventKind::AdInterstitialFailed, std::move(p), false);
}

// Differs from LogAdReward only in the flag, which selects the event name; both need the same
// revenue keys.
void EventLogManager::LogAdInterstitial(const std::string& placement, const StringDictionary& revenue) {
    LogAdEvent(placement, revenue, false);
}

void EventLogManager::LogAdReward(const std::string& placement, const StringDictionary& revenue) {
    LogAdEvent(placement, revenue, true);
}

// Copies the listed keys and ignores whatever else the revenue set holds. Play times and battle
// speed come from that set too, so whoever builds it must fill them in.
void EventLogManager::LogAdEvent(const std::string& placement, const StringDictionary& revenue, bool rewarded) const {
    StringDictionary p = Common();
    for (const char* key : kCopiedRevenueKeys) {
        const auto found = revenue.find(key);
        // A missing key throws before Finish is reached, so an incomplete ad event is never sent.
        // A set without the play seconds, for example, fails here even if its revenue is present.
        if (found == revenue.end())
            throw std::invalid_argument(std::string("EventLogManager: the revenue set has no '") + key + "'");
        p[key] = found->second;
    }
    // Not among the copied keys, so the caller's placement is used even if the revenue set has one
    // of its own.
    p[Keys::Placement] = placement;
    Finish(rewarded ? LogEventKind::AdReward : LogEventKind::AdInterstitial, std::move(p), true);
}
