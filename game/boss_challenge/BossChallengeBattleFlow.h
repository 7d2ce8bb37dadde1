#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/di/EntryPoints.h"
#include "game/battle/IBattleMode.h"
#include "game/master/BossChallengeMaster.h"

class BossChallengeKeyModel;
class BossDefeatedModel;
class BossWarningModel;
struct BattleParts;

// The boss challenge, as the battle conductor's mode: one fight of the player's deck against the level chosen in
// the menu, walked into under the warning banner. It ends in a victory (card tokens and the cleared level saved,
// the defeated banner, back to the battle) or a defeat (back to the battle after the one revive a run offers).
class BossChallengeBattleFlow : public IBattleMode, public Engine::IInjectable {
public:
    BossChallengeBattleFlow() = default;
    BossChallengeBattleFlow(const BossChallengeBattleFlow&) = delete;
    BossChallengeBattleFlow& operator=(const BossChallengeBattleFlow&) = delete;

    void Inject(Engine::IObjectResolver& resolver) override;

    // The level being fought (none before the set-up found its row).
    int ChallengeId() const { return _challengeId; }
    static constexpr const char* kBattleTitle = "Boss Challenge";

    void Attach(BattleConductor& conductor) override;
    const char* Label() const override { return "Boss challenge"; }
    const char* StartSubject() const override { return "The boss challenge"; }
    void BeforeStartup() override;
    std::optional<BattleStartError> CheckData(const MasterManager& masters) override;
    void PrepareScreen(const MasterManager& masters, const BattleSaveData& battle) override;
    BattleHudButtons HudButtons() override;
    Engine::Task<void> SpawnEnemiesAsync(Engine::CancellationToken ct) override;
    std::optional<BattleStartError> CheckSpawned() override;
    float StartHp(int fullHp) override;
    BattleStartError StartFailed(const std::string& reason) const override;
    void OnBattlePrepare() override;
    bool OnWalkStarted() override;
    void OnPhaseChanged(const BattlePhaseChange& change, Engine::CancellationToken ct) override;
    bool OnGameOver() override;
    void PlayFightMusic() override;
    Engine::Task<void> AfterDefeatAsync(Engine::CancellationToken ct) override;

private:
    static Engine::Task<void> SpawnBossAsync(BossChallengeBattleFlow* self, Engine::CancellationToken ct);
    // The error screen's button goes back to the battle.
    BattleStartError Error(std::string message) const;
    std::optional<BattleStartError> Damaged() const;
    static Engine::Task<void> WinAsync(BossChallengeBattleFlow* self, Engine::CancellationToken ct);
    void SaveVictory();
    void LogBossChallengeResult(int result);
    static void LoadBattleScene();

    const BattleParts* _parts = nullptr;
    std::shared_ptr<BossChallengeKeyModel> _keys;
    std::shared_ptr<BossWarningModel> _bossWarning;
    std::shared_ptr<BossDefeatedModel> _bossDefeated;

    int _challengeId = 0;
    std::optional<BossChallengeMasterRow> _challenge;
    // The boss group could not be spawned (an enemy the data does not know).
    bool _spawnFailed = false;
};
