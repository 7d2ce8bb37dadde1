/*
 * Drives a battle through its phases: it prepares the screen, spawns waves, opens the pickup,
 * merge and carry-over windows, and then goes on to the next stage or restarts. Inject and Attach
 * fill the pointers that the other methods use without checks, so both must run first. After that,
 * control comes back through the handlers set up in Subscribe and through OnPhaseChanged, where a
 * window closing sets the next phase and that phase starts the next coroutine. The wave in play
 * and the card picked but not yet in the deck are shared state that music, saves and event logs
 * read.
 */
#include "game/battle/BattleEntryPoint.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/di/IObjectResolver.h"
#include "game/app/ApplicationManager.h"
#include "game/app/BattleSaveData.h"
#include "game/app/BgmSwitcher.h"
#include "game/app/PlayerSaveData.h"
#include "game/app/RecordSaveData.h"
#include "game/app/SaveDataService.h"
#include "game/battle/BattleBgModel.h"
#include "game/battle/BattleConductor.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/battle_shared/GameClocks.h"
#include "game/battle/IBattleDeckController.h"
#include "game/battle/IBossBanners.h"
#include "game/battle/IBossChallengeMenu.h"
#include "game/battle_shared/IMainCanvas.h"
#include "game/battle_menus/BattleProgressModel.h"
#include "game/battle_menus/CardPickupModel.h"
#include "game/battle_menus/CarryOverModel.h"
#include "game/battle_menus/LevelUpMenuModel.h"
#include "game/battle_menus/PlayerGrowthModel.h"
#include "game/cards/CardBookModel.h"
#include "game/cards/ConfigModel.h"
#include "game/cards/MergeCardListModel.h"
#include "game/combat/IEnemyService.h"
#include "game/combat/MoneyModel.h"
#include "game/combat/PlayerModel.h"
#include "game/combat/PlayerState.h"
#include "game/master/BattleAreaMaster.h"
#include "game/master/BattleStageMaster.h"
#include "game/master/CardData.h"
#include "game/master/MasterManager.h"
#include "game/services/EventLogManager.h"

namespace {

// Pauses in seconds: after the boss banner before the card pickup, after a defeat before the merge
// list, after that list closes before the carry-over selection, and between the game over save and
// the scene load.
constexpr double kBossDefeatedSeconds = 2.0;
constexpr double kAfterGameOverSeconds = 1.0;
constexpr double kBeforeCarryOverSeconds = 0.5;
constexpr double kBeforeRestartSeconds = 1.0;
// Where the wave's enemies gather, under the enemy root's parent.
constexpr Engine::Vector3 kEnemyRootPosition{800.0f, 0.0f, 0.0f};

}  // namespace

void BattleEntryPoint::Inject(Engine::IObjectResolver& resolver) {
    _mergeList = resolver.Resolve<MergeCardListModel>();
    _cardPickup = resolver.Resolve<CardPickupModel>();
    _carryOver = resolver.Resolve<CarryOverModel>();
    _progress = resolver.Resolve<BattleProgressModel>();
    _levelUpMenu = resolver.Resolve<LevelUpMenuModel>();
    _cardBook = resolver.Resolve<CardBookModel>();
    _bossBanners = resolver.Resolve<IBossBanners>();
    _menus.Bind(_levelUpMenu, _cardBook, resolver.Resolve<IBossChallengeMenu>(), resolver.Resolve<ConfigModel>());
}

// Keeps plain pointers to the conductor and its parts without owning them, so the conductor must
// outlive this object and its running coroutines.
void BattleEntryPoint::Attach(BattleConductor& conductor) {
    _conductor = &conductor;
    _parts = &conductor.Parts();
    _reloader.Attach(conductor);
    _saver.Attach(conductor.Parts());
}

// ---- start-up

void BattleEntryPoint::PrepareScreen(const MasterManager& masters, const BattleSaveData& battle) {
    const BattlePhaseModel& phase = *_parts->phase;
    int waves = 0;
    if (const auto& stages = masters.BattleStageMaster())
        for (const BattleStageMasterRow& row : stages->Rows)
            if (row.AreaId == phase.AreaId() && row.StageId == phase.StageId()) ++waves;
    // The progress model counts from zero: a stage with 5 wave rows gets 4 here, which matches the
    // waveNo - 1 that PrepareWaveAsync reports for wave 5.
    _progress->SetWaveCount(waves - 1);
    // Empty when the data has no such wave, which is why each reader of this field checks it
    // first.
    _waveInfo = StageWaveInfo::Find(masters, phase.AreaId(), phase.StageId(), phase.WaveNo());
    _mergeTutorialEnded = battle.IsMergeTutorialEnd();
    UpdateBattleTitle();
    if (const auto& areas = masters.BattleAreaMaster())
        for (const BattleAreaMasterRow& row : areas->Rows)
            if (row.AreaId == phase.AreaId() && row.StageId == phase.StageId()) {
                // The first row that matches the area and stage decides the background; later ones
                // are not looked at.
                _parts->background->ChangeBackground(row.BgId);
                break;
            }
}

BattleHudButtons BattleEntryPoint::HudButtons() {
    // The lambda captures a copy of the pointer and asks for the token when it is called, not when
    // the buttons are built.
    BattleConductor* conductor = _conductor;
    // The three menus of a returning player only appear after the first game over.
    return _menus.Buttons(_parts->phase->GameOverCount() >= 1, [conductor] { return conductor->Token(); });
}

// Passing false for rebuilt keeps the start-up spawn from saving the wave or starting the walk;
// OnBattlePrepare decides the first phase step instead.
Engine::Task<void> BattleEntryPoint::SpawnEnemiesAsync(Engine::CancellationToken ct) {
    const BattlePhaseModel& phase = *_parts->phase;
    return PrepareWaveAsync(this, phase.AreaId(), phase.StageId(), phase.WaveNo(), false, ct);
}

// Reads the missing-wave flag that SpawnEnemiesAsync may set, so it has to run after the spawn. A
// negative saved value means full health: with a full HP of 100, a saved -1 gives 100, 37 gives 37
// and 0 gives 0.
float BattleEntryPoint::StartHp(int fullHp) {
    const int saved = _parts->saveDataService->GetPlayerSaveData()->CurrentHp();
    // Only a fallen knight is saved at 0 HP (a standing one keeps at least 1). Without its wave the stage ends
    // instead, as it would for the knight standing.
    _restoredGameOver = saved == 0 && !_savedWaveMissing;
    return saved < 0 ? static_cast<float>(fullHp) : static_cast<float>(saved);
}

// Skip(1) drops the first value of each visibility or menu state, so the handlers see only later
// changes. Without it, a first value of Hide would look like a window that has just closed, and
// the merge list's handler would set the next stage or open the carry-over selection. The
// carry-over state needs no skip for its idle values, as its handler reacts to Restart alone.
void BattleEntryPoint::Subscribe(Engine::CompositeDisposable& disposables) {
    disposables.Add(_parts->growth->LevelUpRequested().Subscribe(
        [this](const GrowthLevelRequest& request) { OnGrowthLevelChanged(request); }));
    disposables.Add(_cardPickup->PickedCard.Subscribe([this](const PickedCardInfo& picked) { OnCardPicked(picked); }));
    disposables.Add(_cardPickup->Visibility.AsObservable().Skip(1).Subscribe(
        [this](CardPickupVisibility visibility) { OnCardPickupVisibilityChanged(visibility); }));
    disposables.Add(_mergeList->Visibility.AsObservable().Skip(1).Subscribe(
        [this](MergeCardListVisibility visibility) { OnMergeListVisibilityChanged(visibility); }));
    disposables.Add(_carryOver->State.Subscribe([this](CarryOverState state) { OnCarryOverStateChanged(state); }));
    disposables.Add(_levelUpMenu->State.AsObservable().Skip(1).Subscribe(
        [this](LevelUpMenuState state) { OnLevelUpMenuStateChanged(state); }));
}

BattleStartError BattleEntryPoint::StartFailed(const std::string& reason) const {
    return {"The battle could not start", reason, {}};
}

void BattleEntryPoint::OnStarted() {
    // A game over restored from the save has its own music.
    if (!_parts->phase->IsGameOver()) PlayWaveMusic();
}

// ---- the fight

void BattleEntryPoint::OnBattlePrepare() {
    // The cases are tested in order: a restored game over wins over everything, then a battle
    // resumed or continued goes straight to walking, and only a first battle shows the start menu.
    if (_restoredGameOver) {
        // The game was closed during a game over: it is played out now, before anything else.
        _parts->player->SetState(PlayerState::Dead);
        return;
    }
    if (!_parts->phase->IsFirstBattle()) {
        // The saved wave is gone from the data: that stage is over.
        if (_savedWaveMissing)
            _parts->phase->SetStageClear();
        else
            _parts->phase->SetWaveMoving();
        return;
    }
    // No phase is set on this path. The battle waits in its prepare phase until the menu hides,
    // and OnLevelUpMenuStateChanged then starts the walk.
    if (_parts->phase->GameOverCount() <= 0)
        _levelUpMenu->ShowStartButtonOnly();
    else
        _levelUpMenu->ShowMenuAndStartButton();
    if (const auto ids = _parts->deck->GetCardIdList()) _cardBook->MarkCardsOwned(*ids);
}

// For a boss wave the music stops during the walk, and PlayFightMusic later brings in the boss
// track; other waves leave the music as it is.
bool BattleEntryPoint::OnWalkStarted() {
    const bool boss = _waveInfo && _waveInfo->IsBoss;
    if (boss) {
        _bossBanners->ShowWarning();
        _parts->bgmSwitcher->Stop();
    }
    return boss;
}

// The usual round is wave end, card pickup, wave rebuild, then walking again. When the rebuild
// finds no further wave it goes to stage clear, card merge and next stage instead. The coroutines
// are not awaited here; the next phase is set from inside them or by a window's handler.
void BattleEntryPoint::OnPhaseChanged(const BattlePhaseChange& change, Engine::CancellationToken ct) {
    BattlePhaseModel& phase = *_parts->phase;
    switch (change.Current) {
        case BattlePhase::WaveEnd:
            EndWaveAsync(this, ct).Forget();
            break;
        case BattlePhase::CardPickup:
            // The deck takes in the card still waiting from the last pickup before it offers new ones.
            _pendingPick.reset();
            _parts->deck->StartCardPickup(_waveInfo && _waveInfo->IsBoss);
            break;
        case BattlePhase::WaveRebuild:
            PrepareWaveAsync(this, phase.AreaId(), phase.StageId(), phase.WaveNo(), true, ct).Forget();
            break;
        // Stage clear has no work of its own and passes straight on to the merge.
        case BattlePhase::StageClear:
            phase.SetCardMerge();
            break;
        case BattlePhase::CardMerge:
            OnCardMerge();
            break;
        case BattlePhase::NextStage:
            GoToNextStageAsync(this, ct).Forget();
            break;
        default:
            break;
    }
}

void BattleEntryPoint::OnPlayerFell() {
    // Kept at once: closing the game during the game over must not undo the fall (a restored one is kept).
    if (!_restoredGameOver) {
        Engine::Log::Info("Battle: the knight fell; saving the game over");
        _saver.SaveNow(_pendingPick);
    }
    // Set for a restored fall as well, because both kinds of game over lead to the carry-over
    // selection that this count limits.
    _carryOver->SetMaxKeepCount(_parts->growth->CarryOverCount());
}

bool BattleEntryPoint::OnGameOver() {
    // A restored game over was reported when the knight fell.
    if (!_restoredGameOver) SendGameOverEvent();
    // Cleared only after the check above. OnPlayerFell reads the same flag, so clearing it before
    // that call would save the restored fall a second time.
    _restoredGameOver = false;
    return false;
}

void BattleEntryPoint::PlayFightMusic() {
    if (_waveInfo && _waveInfo->IsBoss)
        _parts->bgmSwitcher->Play(BgmId::BGM_BossBattle);
    else
        PlayWaveMusic();
}

// Closing this merge list leads to the carry-over selection rather than to the next stage, because
// OnMergeListVisibilityChanged finds the phase in game over.
Engine::Task<void> BattleEntryPoint::AfterDefeatAsync(Engine::CancellationToken ct) {
    auto pause = Engine::Async::Delay(kAfterGameOverSeconds, ct);
    co_await pause;
    _mergeList->Show(_parts->deck->GetCardIds());
}

void BattleEntryPoint::UpdateBattleTitle() {
    if (IMainCanvas* canvas = _parts->canvas.Get())
        canvas->SetBattleTitle(fmt::format("Stage {}-{}", _parts->phase->AreaId(), _parts->phase->StageId()));
}

// Only HP growth has to be applied at once. The carry-over count, for one, is read when the knight
// falls.
void BattleEntryPoint::OnGrowthLevelChanged(const GrowthLevelRequest& request) {
    if (request.Kind == GrowthKind::Hp) _parts->player->ChangeMaxHp(_conductor->FullHp());
}

void BattleEntryPoint::OnCardPicked(const PickedCardInfo& picked) {
    // A card the catalogue does not know would never land, and the battle would wait for it for good: the
    // pickup then counts as closed without a card.
    if (!CardData::GetById(picked.CardId)) {
        Engine::Log::Error(fmt::format("Battle: the picked card {} is not in the catalogue", picked.CardId));
        return;
    }
    // Must be set before the window reports Hide; otherwise OnCardPickupVisibilityChanged would
    // take the pickup for an empty one and start the next wave while the card is still on its way.
    _pickupAnswered = true;
    // Remembered so that a save made before the deck takes the card in still includes it. It is
    // dropped at the next pickup or at the merge.
    _pendingPick = picked.CardId;
    _parts->deck->AddNewCard(picked.CardId, picked.Position, picked.Scale);
}

void BattleEntryPoint::OnCardPickupVisibilityChanged(CardPickupVisibility visibility) {
    if (visibility != CardPickupVisibility::Hide) {
        _pickupAnswered = false;
        return;
    }
    // A hide after a valid pick needs nothing here, as the landing card moves the battle on. A
    // hide outside the pickup phase is ignored, so it cannot force a rebuild.
    if (_pickupAnswered || _parts->phase->CurrentPhase() != BattlePhase::CardPickup) return;
    // Closed without a card (nothing could be shown, or the window failed): no card will land to hand the battle
    // back, so it is handed back here, as a pickup with nothing to offer does.
    Engine::Log::Warning("Battle: the card pickup closed without a card; the battle goes on to the next wave");
    if (ApplicationManager* app = ApplicationManager::Instance()) app->SetProcessingMask(false);
    GameClocks::CardClock().SetPaused(false);
    _parts->phase->SetWaveRebuild();
}

// The menu can also close outside the prepare phase; the check keeps that from setting the walk in
// the middle of a battle.
void BattleEntryPoint::OnLevelUpMenuStateChanged(LevelUpMenuState state) {
    if (state == LevelUpMenuState::Hide && _parts->phase->IsBattlePrepare()) _parts->phase->SetWaveMoving();
}

// ---- waves and stages

Engine::Task<void> BattleEntryPoint::EndWaveAsync(BattleEntryPoint* self, Engine::CancellationToken ct) {
    self->_parts->enemyService->ResetCounters();
    // Only a boss wave waits for its banner; after any other wave the pickup phase follows without
    // a pause.
    if (self->_waveInfo && self->_waveInfo->IsBoss) {
        self->_bossBanners->ShowDefeated();
        auto banner = Engine::Async::Delay(kBossDefeatedSeconds, ct);
        co_await banner;
    }
    self->_parts->phase->SetCardPickup();
}

// Shared by start-up and by each rebuild. The ids are taken by value, so the coroutine holds its
// own copies while it waits for the spawn.
Engine::Task<void> BattleEntryPoint::PrepareWaveAsync(BattleEntryPoint* self, int areaId, int stageId, int waveNo,
                                                      bool rebuilt, Engine::CancellationToken ct) {
    const MasterManager* masters = BattleConductor::Masters();
    std::optional<StageWaveInfo> info =
        masters ? StageWaveInfo::Find(*masters, areaId, stageId, waveNo) : std::optional<StageWaveInfo>();
    // This is also how a stage normally ends: if its waves are numbered 1 to 5, the rebuild for
    // wave 6 finds nothing and the stage is cleared.
    if (!info) {
        // Before the handlers listen the step would be lost: the prepared battle takes it up.
        if (self->_conductor->IsRunning())
            self->_parts->phase->SetStageClear();
        else
            self->_savedWaveMissing = true;
        if (areaId == 1 && stageId == 1 && waveNo == 1)
            Engine::Log::Error("Battle: the data has no first wave (area 1, stage 1, wave 1)");
        co_return;
    }
    // Replaced only when the wave exists. After a stage's last wave it therefore still describes
    // that wave, which the stage clear event relies on.
    self->_waveInfo = info;
    if (IMainCanvas* canvas = self->_parts->canvas.Get())
        if (Engine::RectTransform* root = canvas->GetLocator(LocatorKind::EnemyRoot))
            root->SetLocalPosition(kEnemyRootPosition);
    Engine::Task<void> spawn = self->_parts->enemyService->SpawnEnemiesAsync(info->Enemies, info->IsBoss, false, ct);
    co_await spawn;
    // Runs once the spawn has finished, so the wave is saved and the walk begins only with its
    // enemies in place.
    if (rebuilt) self->OnWaveRebuilt();
    self->_progress->SetCurrentWave(waveNo - 1);
}

void BattleEntryPoint::OnWaveRebuilt() {
    // The pending pick goes into the save separately, because the deck takes that card in only at
    // the next pickup or merge. Saving comes before the phase step, so the wave is stored before
    // the walk starts.
    _saver.SaveWave(_pendingPick);
    UpdateBattleTitle();
    _parts->phase->SetWaveMoving();
}

void BattleEntryPoint::OnCardMerge() {
    // Has to come before the ids are read, or the last picked card would be absent from the merge
    // list and from the owned cards. Once inserted it is no longer pending, so the remembered pick
    // is cleared too.
    _parts->deck->InsertPendingCard();
    _pendingPick.reset();
    std::vector<int> ids = _parts->deck->GetCardIds();
    GameClocks::CardClock().SetPaused(true);
    _mergeList->Show(ids);
    // The ids are moved out here, so this must stay the last use of the local list.
    _parts->deck->SetOwnedCardIds(std::make_shared<std::vector<int>>(std::move(ids)));
}

// The same window serves two flows, and the phase tells them apart: after a game over the player
// goes on to choose cards to keep, otherwise the stage change begins.
void BattleEntryPoint::OnMergeListVisibilityChanged(MergeCardListVisibility visibility) {
    if (visibility != MergeCardListVisibility::Hide) return;
    if (_parts->phase->IsGameOver())
        ShowCarryOverAsync(this, _conductor->Token()).Forget();
    else
        _parts->phase->SetNextStage();
}

Engine::Task<void> BattleEntryPoint::GoToNextStageAsync(BattleEntryPoint* self, Engine::CancellationToken ct) {
    if (ApplicationManager* app = ApplicationManager::Instance()) app->SetProcessingMask(true);
    // Waits for coins still in flight before the stage is saved, with the processing mask up in
    // the meantime.
    auto landed = Engine::Async::WaitUntil([self] { return !self->_parts->money->HasPendingDrops(); }, ct);
    co_await landed;
    if (ApplicationManager* app = ApplicationManager::Instance()) app->SetProcessingMask(false);
    // Saves the card ids held by the merge list, which is what the player left there, rather than
    // asking the deck again.
    self->_saver.SaveStage(self->_mergeList->CardIds);
    const std::optional<StageWaveInfo>& wave = self->_waveInfo;
    if (!self->_mergeTutorialEnded && wave && wave->AreaId == 1 && wave->StageId == 1) self->SendFirstMergeEvent();
    // Both events are sent before the reload, while the wave info still describes the stage just
    // finished.
    self->SendStageClearEvent();
    Engine::Task<void> reload = StageReloader::ReloadAsync(&self->_reloader, ct);
    co_await reload;
}

void BattleEntryPoint::SendFirstMergeEvent() {
    if (EventLogManager* events = ApplicationManager::EventLogManager())
        events->LogFirstMerge(_parts->saveDataService->GetRecordSaveData()->TotalMergeCount(),
                              _conductor->TotalPlaySeconds(), _parts->battlePlayTime->Seconds(),
                              _conductor->BattleSpeedIndex());
}

void BattleEntryPoint::SendStageClearEvent() {
    EventLogManager* events = ApplicationManager::EventLogManager();
    if (!events) return;
    // The wave last fought names the stage; the phase model's ids stand in when there is no wave
    // info, as when the saved wave was gone.
    const int area = _waveInfo ? _waveInfo->AreaId : _parts->phase->AreaId();
    const int stage = _waveInfo ? _waveInfo->StageId : _parts->phase->StageId();
    events->LogStageClear(area, stage, _parts->saveDataService->GetRecordSaveData()->GameOverCount(),
                          _conductor->TotalPlaySeconds(), _parts->battlePlayTime->Seconds(),
                          _conductor->BattleSpeedIndex());
}

// ---- after the game over

void BattleEntryPoint::PlayWaveMusic() {
    // The current wave's own track comes first. If neither it nor a first wave can be found, Play
    // is not called at all.
    if (_waveInfo) {
        _parts->bgmSwitcher->Play(_waveInfo->BgmId);
        return;
    }
    // No wave (the saved one is gone): the area's music.
    if (const std::optional<StageWaveInfo> first =
            BattleConductor::Masters() ? StageWaveInfo::FindFirstWave(*BattleConductor::Masters(),
                                                                      _parts->phase->AreaId(), _parts->phase->StageId())
                                       : std::nullopt)
        _parts->bgmSwitcher->Play(first->BgmId);
}

void BattleEntryPoint::SendGameOverEvent() {
    EventLogManager* events = ApplicationManager::EventLogManager();
    if (!events) return;
    const std::vector<int> ids = _parts->SortedDeckCardIds();
    const auto record = _parts->saveDataService->GetRecordSaveData();
    events->LogGameOver(_parts->phase->AreaId(), _parts->phase->StageId(), _parts->phase->WaveNo(),
                        record->HighestAreaId(), record->HighestStageId(), record->HighestWaveNo(), ids,
                        _parts->growth->HpLevel(), _parts->growth->DeckLevel(), _parts->growth->CarryOverLevel(),
                        record->GameOverCount(), _conductor->TotalPlaySeconds(), _parts->battlePlayTime->Seconds(),
                        _conductor->BattleSpeedIndex());
}

// The selection offers the merge list's ids, so cards merged after the defeat appear in their
// merged form.
Engine::Task<void> BattleEntryPoint::ShowCarryOverAsync(BattleEntryPoint* self, Engine::CancellationToken ct) {
    auto pause = Engine::Async::Delay(kBeforeCarryOverSeconds, ct);
    co_await pause;
    self->_carryOver->StartSelection(self->_mergeList->CardIds);
}

void BattleEntryPoint::OnCarryOverStateChanged(CarryOverState state) {
    if (state == CarryOverState::Restart) RestartAsync(this, _conductor->Token()).Forget();
}

// The choice is saved before the pause, so it does not depend on the scene load that follows. The
// mask goes up first and this coroutine does not lift it again.
Engine::Task<void> BattleEntryPoint::RestartAsync(BattleEntryPoint* self, Engine::CancellationToken ct) {
    if (ApplicationManager* app = ApplicationManager::Instance()) app->SetProcessingMask(true);
    self->_saver.SaveGameOver(self->_carryOver->SelectedCardIds, self->_carryOver->GetUnselectedCardIds());
    auto pause = Engine::Async::Delay(kBeforeRestartSeconds, ct);
    co_await pause;
    BattleConductor::LoadScene(kBattleSceneName);
}
