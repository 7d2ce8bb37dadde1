#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/di/EntryPoints.h"
#include "game/battle/BattleHudMenus.h"
#include "game/battle/IBattleMode.h"
#include "game/battle/StageReloader.h"
#include "game/battle/StageRunSaver.h"
#include "game/master/StageWaveInfo.h"

class BattleProgressModel;
class CardBookModel;
class CardPickupModel;
class CarryOverModel;
class IBossBanners;
class LevelUpMenuModel;
class MergeCardListModel;
struct BattleParts;
struct GrowthLevelRequest;
struct PickedCardInfo;
enum class CarryOverState : int;
enum class LevelUpMenuState : int;
enum class MergeCardListVisibility : int;
enum class CardPickupVisibility : int;

// The stage battle, as the battle conductor's mode: the waves with their pickups, the stage's end with its merge
// and reload, the HUD menus, and after a game over the carry-over and the restart.
class BattleEntryPoint : public IBattleMode, public Engine::IInjectable {
public:
    BattleEntryPoint() = default;
    BattleEntryPoint(const BattleEntryPoint&) = delete;
    BattleEntryPoint& operator=(const BattleEntryPoint&) = delete;

    void Inject(Engine::IObjectResolver& resolver) override;

    // The wave being fought (none before the first is found).
    const std::optional<StageWaveInfo>& WaveInfo() const { return _waveInfo; }
    // The battle scene's name, loaded again for the next stage and after a restart.
    static constexpr const char* kBattleSceneName = "Battle";

    void Attach(BattleConductor& conductor) override;
    const char* Label() const override { return "Battle"; }
    const char* StartSubject() const override { return "The battle"; }
    void PrepareScreen(const MasterManager& masters, const BattleSaveData& battle) override;
    BattleHudButtons HudButtons() override;
    Engine::Task<void> SpawnEnemiesAsync(Engine::CancellationToken ct) override;
    float StartHp(int fullHp) override;
    void Subscribe(Engine::CompositeDisposable& disposables) override;
    BattleStartError StartFailed(const std::string& reason) const override;
    void OnStarted() override;
    void OnBattlePrepare() override;
    bool OnWalkStarted() override;
    void OnPhaseChanged(const BattlePhaseChange& change, Engine::CancellationToken ct) override;
    void OnPendingCardInserted() override { _pendingPick.reset(); }
    void OnPlayerFell() override;
    bool OnGameOver() override;
    void OnRevived() override { _saver.SaveNow(_pendingPick); }
    void PlayFightMusic() override;
    Engine::Task<void> AfterDefeatAsync(Engine::CancellationToken ct) override;
    void EndScene() override { _reloader.RemoveHandlers(); }

private:
    void UpdateBattleTitle();
    void OnGrowthLevelChanged(const GrowthLevelRequest& request);
    void OnCardPicked(const PickedCardInfo& picked);
    void OnCardPickupVisibilityChanged(CardPickupVisibility visibility);
    void OnLevelUpMenuStateChanged(LevelUpMenuState state);

    // ---- waves and stages
    static Engine::Task<void> EndWaveAsync(BattleEntryPoint* self, Engine::CancellationToken ct);
    // `rebuilt`: the wave follows a cleared one (OnWaveRebuilt ends it); the start-up's wave has no end step.
    static Engine::Task<void> PrepareWaveAsync(BattleEntryPoint* self, int areaId, int stageId, int waveNo,
                                               bool rebuilt, Engine::CancellationToken ct);
    void OnWaveRebuilt();
    void OnCardMerge();
    void OnMergeListVisibilityChanged(MergeCardListVisibility visibility);
    static Engine::Task<void> GoToNextStageAsync(BattleEntryPoint* self, Engine::CancellationToken ct);
    void SendFirstMergeEvent();
    void SendStageClearEvent();
    void SendGameOverEvent();

    // ---- after the game over
    static Engine::Task<void> ShowCarryOverAsync(BattleEntryPoint* self, Engine::CancellationToken ct);
    void OnCarryOverStateChanged(CarryOverState state);
    static Engine::Task<void> RestartAsync(BattleEntryPoint* self, Engine::CancellationToken ct);
    void PlayWaveMusic();

    BattleConductor* _conductor = nullptr;
    const BattleParts* _parts = nullptr;
    std::shared_ptr<MergeCardListModel> _mergeList;
    std::shared_ptr<CardPickupModel> _cardPickup;
    std::shared_ptr<CarryOverModel> _carryOver;
    std::shared_ptr<BattleProgressModel> _progress;
    std::shared_ptr<LevelUpMenuModel> _levelUpMenu;
    std::shared_ptr<CardBookModel> _cardBook;
    std::shared_ptr<IBossBanners> _bossBanners;

    std::optional<StageWaveInfo> _waveInfo;
    bool _mergeTutorialEnded = false;
    // The saved wave did not exist: the stage ends as soon as the battle is prepared.
    bool _savedWaveMissing = false;
    BattleHudMenus _menus;
    StageReloader _reloader;
    StageRunSaver _saver;
    // The card picked at the last pickup while it waits on the board, outside the deck's list.
    std::optional<int> _pendingPick;
    // The pickup now open has reported its card.
    bool _pickupAnswered = false;
    // The save holds a knight who fell and a game over not yet played out: the scene opens on it.
    bool _restoredGameOver = false;
};
