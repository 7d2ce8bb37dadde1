#include "game/battle/BattleEntryPoint.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/async/Async.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/RectTransform.h"
#include "engine/di/IObjectResolver.h"
#include "engine/reactive/EveryUpdate.h"
#include "framework/core/ErrorScreen.h"
#include "game/app/ApplicationManager.h"
#include "game/app/BattleSaveData.h"
#include "game/app/BgmSwitcher.h"
#include "game/app/CommonSaveData.h"
#include "game/app/NoNetworkConnectionModel.h"
#include "game/app/PlayerSaveData.h"
#include "game/app/RecordSaveData.h"
#include "game/app/SaveDataService.h"
#include "game/battle/AutoRevivePopupModel.h"
#include "game/battle/BattleBgModel.h"
#include "game/battle/BattleRunSetup.h"
#include "game/battle/BattleSceneAssets.h"
#include "game/battle/IBattleDeckController.h"
#include "game/battle/InterstitialAdScheduler.h"
#include "game/battle_menus/BattleProgressModel.h"
#include "game/battle_menus/BattleSpeedModel.h"
#include "game/battle_menus/BattleSpeedPresenter.h"
#include "game/battle_menus/CardPickupModel.h"
#include "game/battle_menus/CarryOverModel.h"
#include "game/battle_menus/GameOverModel.h"
#include "game/battle_menus/LevelUpMenuModel.h"
#include "game/battle_menus/PlayerGrowthModel.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/battle_shared/CardLaneModel.h"
#include "game/battle_shared/GameClocks.h"
#include "game/battle_shared/IMainCanvas.h"
#include "game/boss_challenge/BossChallengeMenuModel.h"
#include "game/boss_challenge/BossDefeatedModel.h"
#include "game/boss_challenge/BossWarningModel.h"
#include "game/cards/CardBookModel.h"
#include "game/cards/ConfigModel.h"
#include "game/cards/MergeCardListModel.h"
#include "game/cards/ReadCardListModel.h"
#include "game/cards/ToggleModel.h"
#include "game/combat/CardTokenModel.h"
#include "game/combat/IEnemyService.h"
#include "game/combat/IPlayerFactory.h"
#include "game/combat/MoneyModel.h"
#include "game/combat/PlayerAttackBuffModel.h"
#include "game/combat/PlayerInitParam.h"
#include "game/combat/PlayerModel.h"
#include "game/combat/PlayerState.h"
#include "game/master/BattleAreaMaster.h"
#include "game/master/BattleStageMaster.h"
#include "game/master/CardData.h"
#include "game/master/MasterManager.h"
#include "game/services/AdsManager.h"
#include "game/services/EventLogManager.h"
#include "game/services/GameTimeScale.h"
#include "game/services/InterstitialCountdownModel.h"
#include "game/services/PlayTimeCounter.h"
#include "game/services/ProgressTimer.h"
#include "game/services/SoundUtil.h"

namespace {

constexpr double kStartupSettleSeconds = 0.25;
constexpr float kWalkSeconds = 1.5f;
constexpr double kBossDefeatedSeconds = 2.0;
constexpr double kGameOverPopupSeconds = 2.0;
constexpr double kAfterGameOverSeconds = 1.0;
constexpr double kBeforeCarryOverSeconds = 0.5;
constexpr double kBeforeRestartSeconds = 1.0;
constexpr int kInterstitialRetryFrames = 10;
// Where the wave's enemies gather, under the enemy root's parent.
constexpr Engine::Vector3 kEnemyRootPosition{800.0f, 0.0f, 0.0f};

}  // namespace

BattleEntryPoint::BattleEntryPoint(std::shared_ptr<BattlePhaseModel> phase, std::shared_ptr<CardLaneModel> lane,
                                   std::shared_ptr<PlayerModel> player,
                                   std::shared_ptr<PlayerAttackBuffModel> attackBuffs, Engine::Ref<IMainCanvas> canvas,
                                   std::shared_ptr<IPlayerFactory> playerFactory,
                                   std::shared_ptr<BattlePlayTimeCounter> battlePlayTime)
    : _phase(std::move(phase)),
      _lane(std::move(lane)),
      _player(std::move(player)),
      _attackBuffs(std::move(attackBuffs)),
      _canvas(std::move(canvas)),
      _playerFactory(std::move(playerFactory)),
      _battlePlayTime(std::move(battlePlayTime)) {}

BattleEntryPoint::~BattleEntryPoint() {
    Dispose();
}

void BattleEntryPoint::Inject(Engine::IObjectResolver& resolver) {
    _saveDataService = resolver.Resolve<SaveDataService>();
    _playTimeCounter = resolver.Resolve<PlayTimeCounter>();
    _interstitialCountdown = resolver.Resolve<InterstitialCountdownModel>();
    _noNetwork = resolver.Resolve<NoNetworkConnectionModel>();
    _bgmSwitcher = resolver.Resolve<BgmSwitcher>();
    _enemyService = resolver.Resolve<IEnemyService>();
    _deck = resolver.Resolve<IBattleDeckController>();
    _growth = resolver.Resolve<PlayerGrowthModel>();
    _mergeList = resolver.Resolve<MergeCardListModel>();
    _cardPickup = resolver.Resolve<CardPickupModel>();
    _deckList = resolver.Resolve<ReadCardListModel>();
    _gameOver = resolver.Resolve<GameOverModel>();
    _carryOver = resolver.Resolve<CarryOverModel>();
    _money = resolver.Resolve<MoneyModel>();
    _cardToken = resolver.Resolve<CardTokenModel>();
    _background = resolver.Resolve<BattleBgModel>();
    _progress = resolver.Resolve<BattleProgressModel>();
    _levelUpMenu = resolver.Resolve<LevelUpMenuModel>();
    _speed = resolver.Resolve<BattleSpeedModel>();
    _detailToggle = resolver.Resolve<ToggleModel>();
    _autoRevive = resolver.Resolve<AutoRevivePopupModel>();
    _cardBook = resolver.Resolve<CardBookModel>();
    _bossChallengeMenu = resolver.Resolve<BossChallengeMenuModel>();
    _bossWarning = resolver.Resolve<BossWarningModel>();
    _bossDefeated = resolver.Resolve<BossDefeatedModel>();
    _config = resolver.Resolve<ConfigModel>();
    _interstitialScheduler = resolver.Resolve<InterstitialAdScheduler>();
    _speedPresenter = resolver.Resolve<BattleSpeedPresenter>();
}

const MasterManager* BattleEntryPoint::Masters() const {
    const ApplicationManager* app = ApplicationManager::Instance();
    return app ? app->MasterManager() : nullptr;
}

int BattleEntryPoint::BattleSpeedIndex() const {
    const auto battle = _saveDataService ? _saveDataService->GetBattleSaveData() : nullptr;
    return battle ? battle->BattleSpeedIndex() : 0;
}

int BattleEntryPoint::TotalPlaySeconds() const {
    return _playTimeCounter ? _playTimeCounter->Seconds : 0;
}

// ---- start-up

Engine::Task<void> BattleEntryPoint::StartAsync(Engine::CancellationToken ct) {
    return RunStartAsync(this, ct);
}

Engine::Task<void> BattleEntryPoint::RunStartAsync(BattleEntryPoint* self, Engine::CancellationToken ct) {
    auto initialized = Engine::Async::WaitUntil([] { return ApplicationManager::IsInitialized(); }, ct);
    co_await initialized;
    auto online = Engine::Async::WaitUntil([self] { return !self->_noNetwork || !self->_noNetwork->IsShown(); }, ct);
    co_await online;
    // A start-up that cannot go on (its data or save missing) says so on the error screen rather than leaving
    // the player behind the loading screen; the battle stays in Initializing.
    std::string failure;
    try {
        Engine::Task<void> setup = SetupBattleAsync(self, ct);
        co_await setup;
    } catch (const Engine::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        failure = e.what();
    }

    ApplicationManager* app = ApplicationManager::Instance();
    if (app) {
        app->SetLoadingScreen(false);
        Engine::Task<void> arrived = app->LoadedScene();
        co_await arrived;
    }
    if (!failure.empty()) {
        Engine::Log::Error("The battle could not start: " + failure);
        if (ApplicationManager* still = ApplicationManager::Instance()) still->SetProcessingMask(false);
        BrelFramework::Fw::ErrorScreen::Show("The battle could not start", failure);
        co_return;
    }
    self->_phase->SetBattlePrepare();
    if (ApplicationManager* still = ApplicationManager::Instance()) still->SetProcessingMask(false);
    if (AdsManager* ads = ApplicationManager::AdsManager()) ads->ShowBanner();
    // A game over restored from the save has its own music.
    if (!self->_phase->IsGameOver()) self->PlayWaveMusic();
}

Engine::Task<void> BattleEntryPoint::SetupBattleAsync(BattleEntryPoint* self, Engine::CancellationToken ct) {
    const MasterManager* masters = self->Masters();
    if (!masters) throw std::runtime_error("Battle: no master data to start from");
    SaveDataService& saves = *self->_saveDataService;
    saves.LoadSaveData();
    const std::shared_ptr<BattleSaveData> battle = saves.GetBattleSaveData();
    const std::shared_ptr<CommonSaveData> common = saves.GetCommonSaveData();
    if (!battle || !common || !saves.GetPlayerSaveData()) throw std::runtime_error("Battle: the save did not load");

    self->_phase->Setup(battle->CurrentAreaId(), battle->CurrentStageId(), battle->CurrentWaveNo(),
                        battle->GameOverCount(), battle->AutoReviveCount());
    int waves = 0;
    if (const auto& stages = masters->BattleStageMaster())
        for (const BattleStageMasterRow& row : stages->Rows)
            if (row.AreaId == self->_phase->AreaId() && row.StageId == self->_phase->StageId()) ++waves;
    self->_progress->SetWaveCount(waves - 1);
    self->_battlePlayTime->Setup(common->BattlePlayTimeSecond(),
                                 [common](int seconds) { common->SetBattlePlayTimeSecond(seconds); });
    self->_speed->SetSpeedIndex(battle->BattleSpeedIndex());
    self->_waveInfo =
        StageWaveInfo::Find(*masters, self->_phase->AreaId(), self->_phase->StageId(), self->_phase->WaveNo());
    self->_mergeTutorialEnded = battle->IsMergeTutorialEnd();
    self->UpdateBattleTitle();
    if (const auto& areas = masters->BattleAreaMaster())
        for (const BattleAreaMasterRow& row : areas->Rows)
            if (row.AreaId == self->_phase->AreaId() && row.StageId == self->_phase->StageId()) {
                self->_background->ChangeBackground(row.BgId);
                break;
            }
    self->_disposables.Add(
        self->_growth->DeckLevelProperty().Subscribe([self](int level) { self->OnDeckLevelChanged(level); }));

    IMainCanvas* canvas = self->_canvas.Get();
    if (!canvas) throw std::runtime_error("Battle: the scene has no battle screen");
    // The three menus of a returning player only appear after the first game over.
    const bool menus = self->_phase->GameOverCount() >= 1;
    auto deckList = self->_deckList;
    std::vector<Engine::Task<void>> tasks;
    tasks.push_back(canvas->SetupAsync(
        [deckList] { deckList->Show(); }, menus ? self->MenuButton(HudMenu::LevelUp) : nullptr,
        menus ? self->MenuButton(HudMenu::CardBook) : nullptr,
        menus ? self->MenuButton(HudMenu::BossChallenge) : nullptr, self->MenuButton(HudMenu::Config)));
    tasks.push_back(SpawnPlayerAsync(self, ct));
    tasks.push_back(self->_deck->BuildDeckAsync(ct));
    tasks.push_back(SoundUtil::PreloadAllAsync(ct));
    tasks.push_back(self->_playTimeAssets.LoadAsync(BattleSceneAssets::PlayTimeKeys(), ct));
    tasks.push_back(
        PrepareWaveAsync(self, self->_phase->AreaId(), self->_phase->StageId(), self->_phase->WaveNo(), false, ct));
    Engine::Task<void> all = Engine::Async::WhenAll(std::move(tasks));
    co_await all;

    auto settle = Engine::Async::Delay(kStartupSettleSeconds, ct);
    co_await settle;

    self->_disposables.Add(self->_phase->PhaseChanged().Subscribe(
        [self](const BattlePhaseChange& change) { self->OnBattleStateChanged(change); }));
    self->_disposables.Add(
        self->_lane->StateChanged().Subscribe([self](CardLaneState state) { self->OnLaneStateChanged(state); }));
    self->_disposables.Add(Engine::EveryUpdate().Subscribe([self](long long) { self->TickBattle(); }));
    self->_running = true;

    self->SetupGrowthAndHp();

    self->_disposables.Add(self->_growth->LevelUpRequested().Subscribe(
        [self](const GrowthLevelRequest& request) { self->OnGrowthLevelChanged(request); }));
    self->_disposables.Add(
        self->_cardPickup->PickedCard.Subscribe([self](const PickedCardInfo& picked) { self->OnCardPicked(picked); }));
    self->_disposables.Add(self->_cardPickup->Visibility.AsObservable().Skip(1).Subscribe(
        [self](CardPickupVisibility visibility) { self->OnCardPickupVisibilityChanged(visibility); }));
    self->_disposables.Add(self->_mergeList->Visibility.AsObservable().Skip(1).Subscribe(
        [self](MergeCardListVisibility visibility) { self->OnMergeListVisibilityChanged(visibility); }));
    self->_disposables.Add(
        self->_player->State().Subscribe([self](PlayerState state) { self->OnPlayerStateChanged(state); }));
    self->_disposables.Add(
        self->_carryOver->State.Subscribe([self](CarryOverState state) { self->OnCarryOverStateChanged(state); }));

    self->_money->SetValue(common->OwnMoney());
    self->_money->SetTotal(common->TotalMoney());
    self->_cardToken->SetValue(common->OwnCardToken());
    self->_cardToken->SetTotal(common->TotalCardToken());

    self->_disposables.Add(self->_levelUpMenu->State.AsObservable().Skip(1).Subscribe(
        [self](LevelUpMenuState state) { self->OnLevelUpMenuStateChanged(state); }));

    self->_detailToggle->SetOn(battle->IsCardDetailToggleOn());
    self->_disposables.Add(
        self->_detailToggle->IsOnProperty().Subscribe([battle](bool on) { battle->SetIsCardDetailToggleOn(on); }));
}

Engine::Task<void> BattleEntryPoint::SpawnPlayerAsync(BattleEntryPoint* self, Engine::CancellationToken ct) {
    IMainCanvas* canvas = self->_canvas.Get();
    Engine::Task<void> create = self->_playerFactory->CreateAsync(
        PlayerInitParam(canvas ? canvas->GetLocator(LocatorKind::Player) : nullptr), ct);
    co_await create;
}

void BattleEntryPoint::SetupGrowthAndHp() {
    const MasterManager* masters = Masters();
    const auto playerSave = _saveDataService->GetPlayerSaveData();
    BattleRunSetup::ApplyGrowthLevels(*masters, *playerSave, *_growth, "Battle");
    _playerBaseHp = BattleRunSetup::BaseHp(*masters, "Battle");
    float hp = static_cast<float>(playerSave->CurrentHp());
    if (hp < 0.0f) hp = static_cast<float>(FullHp());
    _player->SetupHp(FullHp(), hp);
    // Only a fallen knight is saved at 0 HP (a standing one keeps at least 1). Without its wave the stage ends
    // instead, as it would for the knight standing.
    _restoredGameOver = playerSave->CurrentHp() == 0 && !_savedWaveMissing;
}

int BattleEntryPoint::FullHp() const {
    return BattleRunSetup::FullHp(_playerBaseHp, _growth->BonusHp());
}

void BattleEntryPoint::UpdateBattleTitle() {
    if (IMainCanvas* canvas = _canvas.Get())
        canvas->SetBattleTitle(fmt::format("Stage {}-{}", _phase->AreaId(), _phase->StageId()));
}

void BattleEntryPoint::OnDeckLevelChanged(int deckLevel) {
    BattleRunSetup::ApplyDeckLevel(Masters(), deckLevel, *_lane, _canvas.Get());
}

void BattleEntryPoint::OnGrowthLevelChanged(const GrowthLevelRequest& request) {
    if (request.Kind == GrowthKind::Hp) _player->ChangeMaxHp(FullHp());
}

void BattleEntryPoint::OnCardPicked(const PickedCardInfo& picked) {
    // A card the catalogue does not know would never land, and the battle would wait for it for good: the
    // pickup then counts as closed without a card.
    if (!CardData::GetById(picked.CardId)) {
        Engine::Log::Error(fmt::format("Battle: the picked card {} is not in the catalogue", picked.CardId));
        return;
    }
    _pickupAnswered = true;
    _pendingPick = picked.CardId;
    _deck->AddNewCard(picked.CardId, picked.Position, picked.Scale);
}

void BattleEntryPoint::OnCardPickupVisibilityChanged(CardPickupVisibility visibility) {
    if (visibility != CardPickupVisibility::Hide) {
        _pickupAnswered = false;
        return;
    }
    if (_pickupAnswered || _phase->CurrentPhase() != BattlePhase::CardPickup) return;
    // Closed without a card (nothing could be shown, or the window failed): no card will land to hand the battle
    // back, so it is handed back here, as a pickup with nothing to offer does.
    Engine::Log::Warning("Battle: the card pickup closed without a card; the battle goes on to the next wave");
    if (ApplicationManager* app = ApplicationManager::Instance()) app->SetProcessingMask(false);
    GameClocks::CardClock().SetPaused(false);
    _phase->SetWaveRebuild();
}

void BattleEntryPoint::OnLaneStateChanged(CardLaneState state) {
    if (state == CardLaneState::AllInGraveyard) _deck->ReturnCardsToDeck();
    if (state == CardLaneState::AllInDeck) _lane->StartActivationTimerNow();
}

void BattleEntryPoint::OnLevelUpMenuStateChanged(LevelUpMenuState state) {
    if (state == LevelUpMenuState::Hide && _phase->IsBattlePrepare()) _phase->SetWaveMoving();
}

void BattleEntryPoint::OnBattleStateChanged(const BattlePhaseChange& change) {
    const Engine::CancellationToken token = _cancellation.Token();
    switch (change.Current) {
        case BattlePhase::BattlePrepare:
            OnBattlePrepare();
            break;
        case BattlePhase::WaveMoving:
            WalkToWaveAsync(this, token).Forget();
            break;
        case BattlePhase::Battling:
            OnBattling(change.Previous);
            break;
        case BattlePhase::EnemyAllDead:
            OnEnemyAllDead();
            break;
        case BattlePhase::WaveEnd:
            EndWaveAsync(this, token).Forget();
            break;
        case BattlePhase::CardPickup:
            // The deck takes in the card still waiting from the last pickup before it offers new ones.
            _pendingPick.reset();
            _deck->StartCardPickup(_waveInfo && _waveInfo->IsBoss);
            break;
        case BattlePhase::WaveRebuild:
            PrepareWaveAsync(this, _phase->AreaId(), _phase->StageId(), _phase->WaveNo(), true, token).Forget();
            break;
        case BattlePhase::StageClear:
            _phase->SetCardMerge();
            break;
        case BattlePhase::CardMerge:
            OnCardMerge();
            break;
        case BattlePhase::NextStage:
            GoToNextStageAsync(this, token).Forget();
            break;
        case BattlePhase::GameOver:
            GameOverAsync(this, token).Forget();
            break;
        default:
            break;
    }
}

void BattleEntryPoint::OnBattlePrepare() {
    GameClocks::CombatClock().Reset();
    GameClocks::CardClock().Reset();
    if (_restoredGameOver) {
        // The game was closed during a game over: it is played out now, before anything else.
        _player->SetState(PlayerState::Dead);
        return;
    }
    if (!_phase->IsFirstBattle()) {
        // The saved wave is gone from the data: that stage is over.
        if (_savedWaveMissing)
            _phase->SetStageClear();
        else
            _phase->SetWaveMoving();
        return;
    }
    if (_phase->GameOverCount() <= 0)
        _levelUpMenu->ShowStartButtonOnly();
    else
        _levelUpMenu->ShowMenuAndStartButton();
    if (const auto ids = _deck->GetCardIdList()) _cardBook->MarkCardsOwned(*ids);
}

void BattleEntryPoint::TickBattle() {
    if (_phase->IsBattling()) {
        _lane->TickActivationTimer(
            GameClocks::CardClock().DeltaTime(),
            [this] {
                _deck->InsertPendingCard();
                _pendingPick.reset();
            },
            [this](int index) { _deck->StartLaneMove(index); });
        _battlePlayTime->Tick();
    }
    IMainCanvas* canvas = _canvas.Get();
    const auto battle = _saveDataService->GetBattleSaveData();
    if (canvas && battle) canvas->SetWaveClearCount(battle->WaveClearCount(), battle->RareCardPickupWave());
}

// ---- HUD menus

std::function<void()> BattleEntryPoint::MenuButton(HudMenu menu) {
    return [this, menu] { OpenMenuAsync(this, menu, _cancellation.Token()).Forget(); };
}

void BattleEntryPoint::ShowMenu(HudMenu menu) {
    switch (menu) {
        case HudMenu::LevelUp:
            _levelUpMenu->ShowMenu();
            break;
        case HudMenu::CardBook:
            _cardBook->Show();
            break;
        case HudMenu::BossChallenge:
            _bossChallengeMenu->Show();
            break;
        case HudMenu::Config:
            _config->Show();
            break;
    }
}

bool BattleEntryPoint::IsMenuShown(HudMenu menu) const {
    switch (menu) {
        case HudMenu::LevelUp:
            return _levelUpMenu->IsShown();
        case HudMenu::CardBook:
            return _cardBook->IsShown();
        case HudMenu::BossChallenge:
            return _bossChallengeMenu->IsShown();
        case HudMenu::Config:
            return _config->IsShown();
    }
    return false;
}

Engine::Task<void> BattleEntryPoint::OpenMenuAsync(BattleEntryPoint* self, HudMenu menu, Engine::CancellationToken ct) {
    BattleRunSetup::PauseBattleClocks(true);
    self->ShowMenu(menu);
    // A cancelled wait leaves the pauses to the scene's end, which resets every clock.
    auto closed = Engine::Async::WaitUntil([self, menu] { return !self->IsMenuShown(menu); }, ct);
    co_await closed;
    BattleRunSetup::PauseBattleClocks(false);
}

// ---- disposal

void BattleEntryPoint::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _running = false;
    RemoveInterstitialHandlers();
    _disposables.Dispose();
    _cancellation.Cancel();
    _cancellation.Dispose();
    _playTimeAssets.Release();
    GameClocks::ResetAll();
    GameTimeScale::ClearPause();
    GameTimeScale::ClearNormalSpeed();
}

// ---- waves and stages

Engine::Task<void> BattleEntryPoint::WalkToWaveAsync(BattleEntryPoint* self, Engine::CancellationToken ct) {
    const bool boss = self->_waveInfo && self->_waveInfo->IsBoss;
    if (boss) {
        self->_bossWarning->Show();
        self->_bgmSwitcher->Stop();
    }
    SoundUtil::Play(SoundId::SE_Walk, false, SoundKind::SE);
    self->_player->PlayWalk();
    self->_background->StartScroll();
    // On the combat clock: a menu opened during the walk holds it.
    const std::shared_ptr<ProgressTimer> walk =
        ProgressTimer::Start(kWalkSeconds, ct, nullptr, nullptr, [] { return GameClocks::CombatClock().DeltaTime(); });
    auto walked = Engine::Async::WaitUntil([walk] { return !walk->IsRunning(); }, ct);
    co_await walked;
    self->_player->PlayIdle();
    self->_phase->SetBattling();
    if (boss) self->_bgmSwitcher->Play(BgmId::BGM_BossBattle);
}

void BattleEntryPoint::OnBattling(BattlePhase previous) {
    _player->SetDamageBlocked(false);
    // After a revive the fight goes on where it stopped; one revived from a restored game over starts here.
    if (previous == BattlePhase::GameOver && _fightBegun) return;
    _fightBegun = true;
    if (!_phase->IsFirstBattle()) GameClocks::CardClock().SetPaused(false);
    _lane->StartActivationTimer();
    _enemyService->StartMoveAll();
    _lane->SetRunning();
}

void BattleEntryPoint::OnEnemyAllDead() {
    if (ApplicationManager* app = ApplicationManager::Instance()) app->SetProcessingMask(true);
    GameClocks::CardClock().SetPaused(true);
    _player->SetDamageBlocked(true);
}

Engine::Task<void> BattleEntryPoint::EndWaveAsync(BattleEntryPoint* self, Engine::CancellationToken ct) {
    self->_enemyService->ResetCounters();
    if (self->_waveInfo && self->_waveInfo->IsBoss) {
        self->_bossDefeated->Show();
        auto banner = Engine::Async::Delay(kBossDefeatedSeconds, ct);
        co_await banner;
    }
    self->_phase->SetCardPickup();
}

Engine::Task<void> BattleEntryPoint::PrepareWaveAsync(BattleEntryPoint* self, int areaId, int stageId, int waveNo,
                                                      bool rebuilt, Engine::CancellationToken ct) {
    const MasterManager* masters = self->Masters();
    std::optional<StageWaveInfo> info =
        masters ? StageWaveInfo::Find(*masters, areaId, stageId, waveNo) : std::optional<StageWaveInfo>();
    if (!info) {
        // Before the handlers listen the step would be lost: the prepared battle takes it up.
        if (self->_running)
            self->_phase->SetStageClear();
        else
            self->_savedWaveMissing = true;
        if (areaId == 1 && stageId == 1 && waveNo == 1)
            Engine::Log::Error("Battle: the data has no first wave (area 1, stage 1, wave 1)");
        co_return;
    }
    self->_waveInfo = info;
    if (IMainCanvas* canvas = self->_canvas.Get())
        if (Engine::RectTransform* root = canvas->GetLocator(LocatorKind::EnemyRoot))
            root->SetLocalPosition(kEnemyRootPosition);
    Engine::Task<void> spawn = self->_enemyService->SpawnEnemiesAsync(info->Enemies, info->IsBoss, false, ct);
    co_await spawn;
    if (rebuilt) self->OnWaveRebuilt();
    self->_progress->SetCurrentWave(waveNo - 1);
}

void BattleEntryPoint::OnWaveRebuilt() {
    SaveWaveProgress();
    UpdateBattleTitle();
    _phase->SetWaveMoving();
}

void BattleEntryPoint::SaveRunState() {
    const auto battle = _saveDataService->GetBattleSaveData();
    const auto common = _saveDataService->GetCommonSaveData();
    const auto playerSave = _saveDataService->GetPlayerSaveData();
    battle->SetAutoReviveCount(_phase->AutoReviveCount());
    common->SetOwnMoney(_money->GetValue());
    common->SetTotalMoney(_money->GetTotal());
    // 0 marks a fallen knight (the game over the next start plays out), so a standing one keeps at least 1.
    const int hp = Engine::Mathf::SaturatingTruncate<int>(_player->GetHp());
    playerSave->SetCurrentHp(_player->State().Value() == PlayerState::Dead ? 0 : std::max(hp, 1));
    playerSave->SetHpLevel(_growth->HpLevel());
    playerSave->SetDeckLevel(_growth->DeckLevel());
    playerSave->SetCarryOverLevel(_growth->CarryOverLevel());
}

void BattleEntryPoint::SaveWaveProgress() {
    const auto battle = _saveDataService->GetBattleSaveData();
    Engine::Log::Info(fmt::format("Battle: saving after wave {} of area {} stage {}", battle->CurrentWaveNo(),
                                  battle->CurrentAreaId(), battle->CurrentStageId()));
    _player->ResetShield();
    _attackBuffs->ResetWeaponPower();
    battle->AdvanceWave(_phase->WaveNo());
    SaveRunState();
    // The cards picked in this stage, so that a restart at the new wave still has them.
    WriteRunDeck();
    _saveDataService->GetRecordSaveData()->UpdateHighestProgress(battle->CurrentAreaId(), battle->CurrentStageId(),
                                                                 battle->CurrentWaveNo());
    _saveDataService->SaveSaveData();
}

void BattleEntryPoint::WriteRunDeck() {
    std::vector<int> ids = _deck->GetCardIds();
    if (_pendingPick) ids.push_back(*_pendingPick);
    const std::vector<int>& heldBack = _deck->HeldBackCardIds();
    ids.insert(ids.end(), heldBack.begin(), heldBack.end());
    _saveDataService->GetBattleSaveData()->SetOwnCardIds(std::move(ids));
}

void BattleEntryPoint::SaveRunNow() {
    SaveRunState();
    WriteRunDeck();
    _saveDataService->SaveSaveData();
}

void BattleEntryPoint::OnCardMerge() {
    _deck->InsertPendingCard();
    _pendingPick.reset();
    std::vector<int> ids = _deck->GetCardIds();
    GameClocks::CardClock().SetPaused(true);
    _mergeList->Show(ids);
    _deck->SetOwnedCardIds(std::make_shared<std::vector<int>>(std::move(ids)));
}

void BattleEntryPoint::OnMergeListVisibilityChanged(MergeCardListVisibility visibility) {
    if (visibility != MergeCardListVisibility::Hide) return;
    if (_phase->IsGameOver())
        ShowCarryOverAsync(this, _cancellation.Token()).Forget();
    else
        _phase->SetNextStage();
}

Engine::Task<void> BattleEntryPoint::GoToNextStageAsync(BattleEntryPoint* self, Engine::CancellationToken ct) {
    if (ApplicationManager* app = ApplicationManager::Instance()) app->SetProcessingMask(true);
    auto landed = Engine::Async::WaitUntil([self] { return !self->_money->HasPendingDrops(); }, ct);
    co_await landed;
    if (ApplicationManager* app = ApplicationManager::Instance()) app->SetProcessingMask(false);
    self->SaveStageProgress();
    if (!self->_interstitialCountdown->IsExpired()) {
        self->ReloadBattleScene();
        co_return;
    }
    Engine::Task<void> interstitial = ShowInterstitialThenReloadAsync(self, ct);
    co_await interstitial;
}

void BattleEntryPoint::SaveStageProgress() {
    const auto battle = _saveDataService->GetBattleSaveData();
    Engine::Log::Info(
        fmt::format("Battle: saving after stage {} of area {}", battle->CurrentStageId(), battle->CurrentAreaId()));
    _player->ResetShield();
    _attackBuffs->ResetWeaponPower();
    if (const MasterManager* masters = Masters()) battle->AdvanceStage(*masters);
    std::vector<int> deck = _mergeList->CardIds;
    const std::vector<int>& heldBack = _deck->HeldBackCardIds();
    deck.insert(deck.end(), heldBack.begin(), heldBack.end());
    battle->SetOwnCardIds(std::move(deck));
    SaveRunState();
    _saveDataService->GetRecordSaveData()->UpdateHighestProgress(battle->CurrentAreaId(), battle->CurrentStageId(),
                                                                 battle->CurrentWaveNo());
    _saveDataService->SaveSaveData();
    if (!_mergeTutorialEnded && _waveInfo && _waveInfo->AreaId == 1 && _waveInfo->StageId == 1) SendFirstMergeEvent();
    SendStageClearEvent();
}

void BattleEntryPoint::SendFirstMergeEvent() {
    if (EventLogManager* events = ApplicationManager::EventLogManager())
        events->LogFirstMerge(_saveDataService->GetRecordSaveData()->TotalMergeCount(), TotalPlaySeconds(),
                              _battlePlayTime->Seconds(), BattleSpeedIndex());
}

void BattleEntryPoint::SendStageClearEvent() {
    EventLogManager* events = ApplicationManager::EventLogManager();
    if (!events) return;
    const int area = _waveInfo ? _waveInfo->AreaId : _phase->AreaId();
    const int stage = _waveInfo ? _waveInfo->StageId : _phase->StageId();
    events->LogStageClear(area, stage, _saveDataService->GetRecordSaveData()->GameOverCount(), TotalPlaySeconds(),
                          _battlePlayTime->Seconds(), BattleSpeedIndex());
}

void BattleEntryPoint::SendInterstitialMissEvent() {
    if (EventLogManager* events = ApplicationManager::EventLogManager())
        events->LogAdInterstitialMiss(TotalPlaySeconds(), _battlePlayTime->Seconds(), BattleSpeedIndex());
}

Engine::Task<void> BattleEntryPoint::ShowInterstitialThenReloadAsync(BattleEntryPoint* self,
                                                                     Engine::CancellationToken ct) {
    if (ApplicationManager* app = ApplicationManager::Instance()) app->SetProcessingMask(true);
    AdsManager* ads = ApplicationManager::AdsManager();
    if (ads && ads->IsInterstitialReady()) {
        self->SubscribeInterstitialEvents();
        co_return;
    }
    auto retry = Engine::Async::DelayFrame(kInterstitialRetryFrames, ct);
    co_await retry;
    ads = ApplicationManager::AdsManager();
    if (ads && ads->IsInterstitialReady()) {
        self->SubscribeInterstitialEvents();
        co_return;
    }
    self->SendInterstitialMissEvent();
    self->ReloadBattleScene();
}

void BattleEntryPoint::SubscribeInterstitialEvents() {
    AdsManager* ads = ApplicationManager::AdsManager();
    if (!ads) return;
    RemoveInterstitialHandlers();
    _interstitialAds = ads;
    auto finish = [this](bool failed, const char* what) {
        if (failed)
            Engine::Log::Error(std::string("Battle: the interstitial ") + what + "; going on to the next stage");
        else
            Engine::Log::Info("Battle: the interstitial closed");
        FinishInterstitial();
    };
    _interstitialHandlers[0] = ads->InterstitialHidden.Add([finish] { finish(false, "closed"); });
    _interstitialHandlers[1] = ads->InterstitialFatalError.Add([finish] { finish(true, "hit a fatal error"); });
    _interstitialHandlers[2] = ads->InterstitialLoadFailed.Add([finish] { finish(true, "failed to load"); });
    _interstitialHandlers[3] = ads->InterstitialDisplayFailed.Add([finish] { finish(true, "failed to show"); });
    _interstitialCountdown->ShowIfExpired();
}

void BattleEntryPoint::RemoveInterstitialHandlers() {
    // Only from the manager that holds them.
    if (_interstitialAds && _interstitialAds == ApplicationManager::AdsManager()) {
        _interstitialAds->InterstitialHidden.Remove(_interstitialHandlers[0]);
        _interstitialAds->InterstitialFatalError.Remove(_interstitialHandlers[1]);
        _interstitialAds->InterstitialLoadFailed.Remove(_interstitialHandlers[2]);
        _interstitialAds->InterstitialDisplayFailed.Remove(_interstitialHandlers[3]);
    }
    _interstitialAds = nullptr;
}

void BattleEntryPoint::FinishInterstitial() {
    RemoveInterstitialHandlers();
    _interstitialCountdown->Restart();
    ReloadBattleScene();
}

void BattleEntryPoint::ReloadBattleScene() {
    if (ApplicationManager* app = ApplicationManager::Instance()) app->LoadScene(kBattleSceneName).Forget();
}

// ---- game over, revive and restart

void BattleEntryPoint::OnPlayerStateChanged(PlayerState state) {
    if (state != PlayerState::Dead) return;
    // Kept at once: closing the game during the game over must not undo the fall (a restored one is kept).
    if (!_restoredGameOver) {
        Engine::Log::Info("Battle: the knight fell; saving the game over");
        SaveRunNow();
    }
    _carryOver->SetMaxKeepCount(_growth->CarryOverCount());
    _phase->SetGameOver();
}

void BattleEntryPoint::PlayWaveMusic() {
    if (_waveInfo) {
        _bgmSwitcher->Play(_waveInfo->BgmId);
        return;
    }
    // No wave (the saved one is gone): the area's music.
    if (const std::optional<StageWaveInfo> first =
            Masters() ? StageWaveInfo::FindFirstWave(*Masters(), _phase->AreaId(), _phase->StageId()) : std::nullopt)
        _bgmSwitcher->Play(first->BgmId);
}

Engine::Task<void> BattleEntryPoint::GameOverAsync(BattleEntryPoint* self, Engine::CancellationToken ct) {
    self->_bgmSwitcher->Play(BgmId::BGM_GameOver);
    BattleRunSetup::PauseBattleClocks(true);
    GameTimeScale::PushNormalSpeed();
    // A restored game over was reported when the knight fell.
    if (!self->_restoredGameOver) self->SendGameOverEvent();
    self->_restoredGameOver = false;
    self->_gameOver->Show(false);
    auto popup = Engine::Async::Delay(kGameOverPopupSeconds, ct);
    co_await popup;
    if (self->_phase->GameOverCount() > 0 && self->_phase->AutoReviveCount() == 0) {
        self->_autoRevive->Show();
        AutoRevivePopupModel* offer = self->_autoRevive.get();
        auto answered = Engine::Async::WaitUntil([offer] { return offer->Result != AutoReviveResult::None; }, ct);
        co_await answered;
        if (offer->Result == AutoReviveResult::Revived) {
            self->_player->Revive();
            self->_phase->AutoRevive();
            // The run's one revive is spent: kept at once, with the knight standing again.
            self->SaveRunNow();
            self->_gameOver->Hide();
            BattleRunSetup::PauseBattleClocks(false);
            GameTimeScale::PopNormalSpeed();
            if (self->_waveInfo && self->_waveInfo->IsBoss)
                self->_bgmSwitcher->Play(BgmId::BGM_BossBattle);
            else
                self->PlayWaveMusic();
            co_return;
        }
    }
    auto pause = Engine::Async::Delay(kAfterGameOverSeconds, ct);
    co_await pause;
    self->_mergeList->Show(self->_deck->GetCardIds());
}

void BattleEntryPoint::SendGameOverEvent() {
    EventLogManager* events = ApplicationManager::EventLogManager();
    if (!events) return;
    std::vector<int> ids;
    if (const auto list = _deck->GetCardIdList()) ids = *list;
    std::sort(ids.begin(), ids.end());
    const auto record = _saveDataService->GetRecordSaveData();
    events->LogGameOver(_phase->AreaId(), _phase->StageId(), _phase->WaveNo(), record->HighestAreaId(),
                        record->HighestStageId(), record->HighestWaveNo(), ids, _growth->HpLevel(),
                        _growth->DeckLevel(), _growth->CarryOverLevel(), record->GameOverCount(), TotalPlaySeconds(),
                        _battlePlayTime->Seconds(), BattleSpeedIndex());
}

Engine::Task<void> BattleEntryPoint::ShowCarryOverAsync(BattleEntryPoint* self, Engine::CancellationToken ct) {
    auto pause = Engine::Async::Delay(kBeforeCarryOverSeconds, ct);
    co_await pause;
    self->_carryOver->StartSelection(self->_mergeList->CardIds);
}

void BattleEntryPoint::OnCarryOverStateChanged(CarryOverState state) {
    if (state == CarryOverState::Restart) RestartAsync(this, _cancellation.Token()).Forget();
}

Engine::Task<void> BattleEntryPoint::RestartAsync(BattleEntryPoint* self, Engine::CancellationToken ct) {
    if (ApplicationManager* app = ApplicationManager::Instance()) app->SetProcessingMask(true);
    long long sum = 0;
    for (const int id : self->_carryOver->GetUnselectedCardIds())
        if (const CardData::Ptr card = CardData::GetById(id)) sum += std::max(card->SellingPrice, 0);
    const int sold = static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
    self->_money->Add(sold, true);
    Engine::Log::Info(fmt::format("Battle: the cards not kept sold for {}", sold));
    SaveDataService& saves = *self->_saveDataService;
    saves.GetBattleSaveData()->SetGameOver(self->_carryOver->SelectedCardIds);
    saves.GetPlayerSaveData()->SetCurrentHp(-1);
    saves.GetCommonSaveData()->SetOwnMoney(self->_money->GetValue());
    saves.GetCommonSaveData()->SetTotalMoney(self->_money->GetTotal());
    saves.GetRecordSaveData()->CountGameOver();
    saves.SaveSaveData();
    auto pause = Engine::Async::Delay(kBeforeRestartSeconds, ct);
    co_await pause;
    self->ReloadBattleScene();
}
