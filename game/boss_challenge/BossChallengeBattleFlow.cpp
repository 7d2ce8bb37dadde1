#include "game/boss_challenge/BossChallengeBattleFlow.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/async/Async.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/di/IObjectResolver.h"
#include "engine/reactive/EveryUpdate.h"
#include "framework/core/ErrorScreen.h"
#include "game/app/ApplicationManager.h"
#include "game/app/BattleSaveData.h"
#include "game/app/BgmSwitcher.h"
#include "game/app/BossChallengeKeyModel.h"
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
#include "game/battle_menus/BattleSpeedModel.h"
#include "game/battle_menus/BattleSpeedPresenter.h"
#include "game/battle_menus/GameOverModel.h"
#include "game/battle_menus/PlayerGrowthModel.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/battle_shared/CardLaneModel.h"
#include "game/battle_shared/GameClocks.h"
#include "game/battle_shared/IMainCanvas.h"
#include "game/boss_challenge/BossDefeatedModel.h"
#include "game/boss_challenge/BossWarningModel.h"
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
#include "game/master/MasterManager.h"
#include "game/services/AdsManager.h"
#include "game/services/EventLogManager.h"
#include "game/services/GameTimeScale.h"
#include "game/services/InterstitialCountdownModel.h"
#include "game/services/PlayTimeCounter.h"
#include "game/services/ProgressTimer.h"
#include "game/services/SoundUtil.h"
#include "game/services/StringParseUtility.h"
#include "game/services/UiTextTable.h"

namespace {

constexpr double kStartupSettleSeconds = 0.25;
constexpr float kWalkSeconds = 1.5f;
constexpr double kBeforeVictorySeconds = 1.0;
constexpr double kDefeatedBannerSeconds = 2.0;
constexpr double kGameOverPopupSeconds = 2.0;
constexpr int kEnemyListCapacity = 8;
// Where the boss group gathers, under the enemy root's parent (as a wave of the battle does).
constexpr Engine::Vector3 kEnemyRootPosition{800.0f, 0.0f, 0.0f};

// Result codes of the boss challenge event; the menu sends the start.
constexpr int kResultDefeat = 2;
constexpr int kResultVictory = 3;

}  // namespace

BossChallengeBattleFlow::BossChallengeBattleFlow(
    std::shared_ptr<BattlePhaseModel> phase, std::shared_ptr<CardLaneModel> lane, std::shared_ptr<PlayerModel> player,
    std::shared_ptr<PlayerAttackBuffModel> attackBuffs, Engine::Ref<IMainCanvas> canvas,
    std::shared_ptr<IPlayerFactory> playerFactory, std::shared_ptr<BattlePlayTimeCounter> battlePlayTime)
    : _phase(std::move(phase)),
      _lane(std::move(lane)),
      _player(std::move(player)),
      _attackBuffs(std::move(attackBuffs)),
      _canvas(std::move(canvas)),
      _playerFactory(std::move(playerFactory)),
      _battlePlayTime(std::move(battlePlayTime)) {}

BossChallengeBattleFlow::~BossChallengeBattleFlow() {
    Dispose();
}

void BossChallengeBattleFlow::Inject(Engine::IObjectResolver& resolver) {
    _growth = resolver.Resolve<PlayerGrowthModel>();
    _deckList = resolver.Resolve<ReadCardListModel>();
    _money = resolver.Resolve<MoneyModel>();
    _cardToken = resolver.Resolve<CardTokenModel>();
    _gameOver = resolver.Resolve<GameOverModel>();
    _background = resolver.Resolve<BattleBgModel>();
    _speed = resolver.Resolve<BattleSpeedModel>();
    _saveDataService = resolver.Resolve<SaveDataService>();
    _interstitialScheduler = resolver.Resolve<InterstitialAdScheduler>();
    _interstitialCountdown = resolver.Resolve<InterstitialCountdownModel>();
    _playTimeCounter = resolver.Resolve<PlayTimeCounter>();
    _detailToggle = resolver.Resolve<ToggleModel>();
    _noNetwork = resolver.Resolve<NoNetworkConnectionModel>();
    _enemyService = resolver.Resolve<IEnemyService>();
    _deck = resolver.Resolve<IBattleDeckController>();
    _keys = resolver.Resolve<BossChallengeKeyModel>();
    _autoRevive = resolver.Resolve<AutoRevivePopupModel>();
    _bossWarning = resolver.Resolve<BossWarningModel>();
    _bossDefeated = resolver.Resolve<BossDefeatedModel>();
    _bgmSwitcher = resolver.Resolve<BgmSwitcher>();
    _speedPresenter = resolver.Resolve<BattleSpeedPresenter>();
}

const MasterManager* BossChallengeBattleFlow::Masters() const {
    const ApplicationManager* app = ApplicationManager::Instance();
    return app ? app->MasterManager() : nullptr;
}

void BossChallengeBattleFlow::LoadBattleScene() {
    if (ApplicationManager* app = ApplicationManager::Instance())
        app->LoadScene(BattleSceneAssets::BattleScene).Forget();
}

// ---- start-up

Engine::Task<void> BossChallengeBattleFlow::StartAsync(Engine::CancellationToken ct) {
    return RunStartAsync(this, ct);
}

Engine::Task<void> BossChallengeBattleFlow::RunStartAsync(BossChallengeBattleFlow* self, Engine::CancellationToken ct) {
    self->_bgmSwitcher->Stop();
    auto initialized = Engine::Async::WaitUntil([] { return ApplicationManager::IsInitialized(); }, ct);
    co_await initialized;
    auto online = Engine::Async::WaitUntil([self] { return !self->_noNetwork || !self->_noNetwork->IsShown(); }, ct);
    co_await online;
    // A set-up that cannot go on (its data or save missing) says why on the error screen, whose button goes back
    // to the battle, rather than leaving the player behind the loading screen.
    SetupResult result = SetupResult::Ready;
    std::string failure;
    try {
        Engine::Task<SetupResult> setup = SetupAsync(self, ct);
        result = co_await setup;
    } catch (const Engine::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        Engine::Log::Error("The boss challenge could not start: " + failure);
        Engine::Task<void> shown = ShowErrorAsync(fmt::format("The boss challenge could not start: {}", failure), ct);
        co_await shown;
        co_return;
    }
    if (result == SetupResult::Left) co_return;
    if (result == SetupResult::Broken) {
        Engine::Task<void> broken = ShowErrorAsync(
            fmt::format("The data of level {} is damaged. Please update the game.", self->_challengeId), ct);
        co_await broken;
        co_return;
    }

    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->SetLoadingScreen(false);
        Engine::Task<void> arrived = app->LoadedScene();
        co_await arrived;
    }
    self->_phase->SetBattlePrepare();
    if (ApplicationManager* app = ApplicationManager::Instance()) app->SetProcessingMask(false);
    if (AdsManager* ads = ApplicationManager::AdsManager()) ads->ShowBanner();
}

Engine::Task<BossChallengeBattleFlow::SetupResult> BossChallengeBattleFlow::SetupAsync(BossChallengeBattleFlow* self,
                                                                                       Engine::CancellationToken ct) {
    const MasterManager* masters = self->Masters();
    if (!masters) throw std::runtime_error("Boss challenge: no master data to start from");
    self->_challengeId = self->_keys->SelectedChallengeId;
    const auto& challenges = masters->BossChallengeMaster();
    const BossChallengeMasterRow* row = challenges ? challenges->GetRow(self->_challengeId, true) : nullptr;
    if (!row) {
        // Said on screen, as a damaged level is, rather than a silent return to the battle.
        Engine::Log::Error(fmt::format("Boss challenge: no level {} in the data", self->_challengeId));
        co_return SetupResult::Broken;
    }
    self->_challenge = *row;
    // A level without a boss could never be won.
    if (StringParseUtility::ParseIdCountList(row->Enemies, kEnemyListCapacity).empty()) {
        Engine::Log::Error(fmt::format("Boss challenge: level {} names no enemy (\"{}\")", row->ID, row->Enemies));
        co_return SetupResult::Broken;
    }
    self->_enemyService->SetDropOverride(row->Reward);

    SaveDataService& saves = *self->_saveDataService;
    saves.LoadSaveData();
    const std::shared_ptr<BattleSaveData> battle = saves.GetBattleSaveData();
    const std::shared_ptr<CommonSaveData> common = saves.GetCommonSaveData();
    if (!battle || !common || !saves.GetPlayerSaveData() || !saves.GetRecordSaveData())
        throw std::runtime_error("Boss challenge: the save did not load");

    self->_phase->Setup(battle->CurrentAreaId(), battle->CurrentStageId(), battle->CurrentWaveNo(),
                        battle->GameOverCount(), battle->AutoReviveCount());
    self->_battlePlayTime->Setup(common->BattlePlayTimeSecond(),
                                 [common](int seconds) { common->SetBattlePlayTimeSecond(seconds); });
    self->_speed->SetSpeedIndex(battle->BattleSpeedIndex());
    IMainCanvas* canvas = self->_canvas.Get();
    if (!canvas) throw std::runtime_error("Boss challenge: the scene has no battle screen");
    canvas->SetBattleTitle(kBattleTitle);
    self->_background->ChangeBackground(row->BgId);
    self->_disposables.Add(
        self->_growth->DeckLevelProperty().Subscribe([self](int level) { self->OnDeckLevelChanged(level); }));

    // Only the deck list among the menus; the settings button is there but does nothing here.
    auto deckList = self->_deckList;
    std::vector<Engine::Task<void>> tasks;
    tasks.push_back(canvas->SetupAsync([deckList] { deckList->Show(); }, nullptr, nullptr, nullptr, [] {}));
    tasks.push_back(CreatePlayerAsync(self, ct));
    tasks.push_back(self->_deck->BuildDeckAsync(ct));
    tasks.push_back(SoundUtil::PreloadAllAsync(ct));
    tasks.push_back(self->_playTimeAssets.LoadAsync(BattleSceneAssets::PlayTimeKeys(), ct));
    tasks.push_back(SpawnBossAsync(self, ct));
    Engine::Task<void> all = Engine::Async::WhenAll(std::move(tasks));
    co_await all;
    if (self->_spawnFailed) co_return SetupResult::Broken;

    auto settle = Engine::Async::Delay(kStartupSettleSeconds, ct);
    co_await settle;

    self->_disposables.Add(self->_phase->PhaseChanged().Subscribe(
        [self](const BattlePhaseChange& change) { self->OnPhaseChanged(change); }));
    self->_disposables.Add(
        self->_lane->StateChanged().Subscribe([self](CardLaneState state) { self->OnLaneStateChanged(state); }));
    self->_disposables.Add(Engine::EveryUpdate().Subscribe([self](long long) { self->Tick(); }));

    self->SetupGrowthAndHp();
    self->_disposables.Add(
        self->_player->State().Subscribe([self](PlayerState state) { self->OnPlayerStateChanged(state); }));

    self->_money->SetValue(common->OwnMoney());
    self->_money->SetTotal(common->TotalMoney());
    self->_cardToken->SetValue(common->OwnCardToken());
    self->_cardToken->SetTotal(common->TotalCardToken());

    self->_detailToggle->SetOn(battle->IsCardDetailToggleOn());
    self->_disposables.Add(
        self->_detailToggle->IsOnProperty().Subscribe([battle](bool on) { battle->SetIsCardDetailToggleOn(on); }));
    co_return SetupResult::Ready;
}

Engine::Task<void> BossChallengeBattleFlow::CreatePlayerAsync(BossChallengeBattleFlow* self,
                                                              Engine::CancellationToken ct) {
    IMainCanvas* canvas = self->_canvas.Get();
    Engine::Task<void> create = self->_playerFactory->CreateAsync(
        PlayerInitParam(canvas ? canvas->GetLocator(LocatorKind::Player) : nullptr), ct);
    co_await create;
}

Engine::Task<void> BossChallengeBattleFlow::SpawnBossAsync(BossChallengeBattleFlow* self,
                                                           Engine::CancellationToken ct) {
    if (IMainCanvas* canvas = self->_canvas.Get())
        if (Engine::RectTransform* root = canvas->GetLocator(LocatorKind::EnemyRoot))
            root->SetLocalPosition(kEnemyRootPosition);
    // The enemies stand still until the fight starts.
    Engine::Task<void> spawn = self->_enemyService->SpawnEnemiesAsync(self->_challenge->Enemies, true, false, ct);
    try {
        co_await spawn;
    } catch (const Engine::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        // An enemy the data does not know, or one whose object did not build: the level cannot be fought.
        Engine::Log::Error(
            fmt::format("Boss challenge: level {} could not spawn its enemies: {}", self->_challengeId, e.what()));
        self->_spawnFailed = true;
    }
}

Engine::Task<void> BossChallengeBattleFlow::ShowErrorAsync(std::string message, Engine::CancellationToken ct) {
    // The message must be readable and its button tappable: the loading screen and the input mask go first.
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->SetLoadingScreen(false);
        Engine::Task<void> arrived = app->LoadedScene();
        co_await arrived;
    }
    if (ct.IsCancellationRequested()) co_return;
    if (ApplicationManager* app = ApplicationManager::Instance()) app->SetProcessingMask(false);
    BrelFramework::Fw::ErrorScreen::Show(
        "Boss challenge", message, [] { LoadBattleScene(); }, UiTextTable::GetText(UiTextKey::OK));
}

void BossChallengeBattleFlow::SetupGrowthAndHp() {
    const MasterManager* masters = Masters();
    BattleRunSetup::ApplyGrowthLevels(*masters, *_saveDataService->GetPlayerSaveData(), *_growth, "Boss challenge");
    _playerBaseHp = BattleRunSetup::BaseHp(*masters, "Boss challenge");
    // Every challenge starts at full HP, whatever the run has left.
    const int fullHp = BattleRunSetup::FullHp(_playerBaseHp, _growth->BonusHp());
    _player->SetupHp(fullHp, static_cast<float>(fullHp));
}

void BossChallengeBattleFlow::OnDeckLevelChanged(int deckLevel) {
    BattleRunSetup::ApplyDeckLevel(Masters(), deckLevel, *_lane, _canvas.Get());
}

// ---- the fight

void BossChallengeBattleFlow::OnPhaseChanged(const BattlePhaseChange& change) {
    const Engine::CancellationToken token = _cancellation.Token();
    switch (change.Current) {
        case BattlePhase::BattlePrepare:
            OnBattlePrepare();
            break;
        case BattlePhase::WaveMoving:
            BossAppearAsync(this, token).Forget();
            break;
        case BattlePhase::Battling:
            OnBattling(change.Previous);
            break;
        case BattlePhase::EnemyAllDead:
            OnEnemyAllDead();
            break;
        case BattlePhase::WaveEnd:
            _enemyService->ResetCounters();
            WinAsync(this, token).Forget();
            break;
        case BattlePhase::NextStage:
            WinAsync(this, token).Forget();
            break;
        case BattlePhase::GameOver:
            GameOverAsync(this, token).Forget();
            break;
        default:
            break;
    }
}

void BossChallengeBattleFlow::OnBattlePrepare() {
    GameClocks::CombatClock().Reset();
    GameClocks::CardClock().Reset();
    _phase->SetWaveMoving();
}

Engine::Task<void> BossChallengeBattleFlow::BossAppearAsync(BossChallengeBattleFlow* self,
                                                            Engine::CancellationToken ct) {
    self->_bossWarning->Show();
    SoundUtil::Play(SoundId::SE_Walk, false, SoundKind::SE);
    self->_player->PlayWalk();
    self->_background->StartScroll();
    const std::shared_ptr<ProgressTimer> walk =
        ProgressTimer::Start(kWalkSeconds, ct, nullptr, nullptr, [] { return GameClocks::CombatClock().DeltaTime(); });
    auto walked = Engine::Async::WaitUntil([walk] { return !walk->IsRunning(); }, ct);
    co_await walked;
    self->_player->PlayIdle();
    self->_phase->SetBattling();
    self->_bgmSwitcher->Play(BgmId::BGM_BossBattle);
}

void BossChallengeBattleFlow::OnBattling(BattlePhase previous) {
    // After a revive the fight goes on where it stopped.
    if (previous == BattlePhase::GameOver) return;
    if (!_phase->IsFirstBattle()) GameClocks::CardClock().SetPaused(false);
    _lane->StartActivationTimer();
    _enemyService->StartMoveAll();
    _lane->SetRunning();
}

void BossChallengeBattleFlow::OnEnemyAllDead() {
    if (ApplicationManager* app = ApplicationManager::Instance()) app->SetProcessingMask(true);
    GameClocks::CardClock().SetPaused(true);
    // No defeat can follow the victory.
    _player->SetDamageBlocked(true);
}

void BossChallengeBattleFlow::OnLaneStateChanged(CardLaneState state) {
    if (state == CardLaneState::AllInGraveyard) _deck->ReturnCardsToDeck();
    if (state == CardLaneState::AllInDeck) _lane->StartActivationTimerNow();
}

void BossChallengeBattleFlow::OnPlayerStateChanged(PlayerState state) {
    if (state == PlayerState::Dead) _phase->SetGameOver();
}

void BossChallengeBattleFlow::Tick() {
    if (_phase->IsBattling()) {
        _lane->TickActivationTimer(
            GameClocks::CardClock().DeltaTime(), [this] { _deck->InsertPendingCard(); },
            [this](int index) { _deck->StartLaneMove(index); });
        _battlePlayTime->Tick();
    }
    IMainCanvas* canvas = _canvas.Get();
    const auto battle = _saveDataService->GetBattleSaveData();
    if (canvas && battle) canvas->SetWaveClearCount(battle->WaveClearCount(), battle->RareCardPickupWave());
}

// ---- the end

Engine::Task<void> BossChallengeBattleFlow::WinAsync(BossChallengeBattleFlow* self, Engine::CancellationToken ct) {
    GameClocks::CardClock().SetPaused(true);
    auto pause = Engine::Async::Delay(kBeforeVictorySeconds, ct);
    co_await pause;
    // Every token the boss dropped has reached the box before it is counted.
    CardTokenModel* tokens = self->_cardToken.get();
    auto landed = Engine::Async::WaitUntil([tokens] { return !tokens->HasPendingDrops(); }, ct);
    co_await landed;
    self->SaveVictory();
    self->_bossDefeated->Show();
    auto banner = Engine::Async::Delay(kDefeatedBannerSeconds, ct);
    co_await banner;
    LoadBattleScene();
}

void BossChallengeBattleFlow::SaveVictory() {
    Engine::Log::Info(
        fmt::format("Boss challenge: level {} won; card tokens {}", _challengeId, _cardToken->GetValue()));
    SaveDataService& saves = *_saveDataService;
    const auto common = saves.GetCommonSaveData();
    common->SetOwnCardToken(_cardToken->GetValue());
    common->SetTotalCardToken(_cardToken->GetTotal());
    saves.GetRecordSaveData()->UpdateHighestBossChallengeId(_challengeId);
    saves.SaveSaveData();
    LogBossChallengeResult(kResultVictory);
}

Engine::Task<void> BossChallengeBattleFlow::GameOverAsync(BossChallengeBattleFlow* self, Engine::CancellationToken ct) {
    self->_bgmSwitcher->Play(BgmId::BGM_GameOver);
    self->LogBossChallengeResult(kResultDefeat);
    // The speed-up does not apply while the popup is up.
    BattleRunSetup::PauseBattleClocks(true);
    GameTimeScale::PushNormalSpeed();
    self->_gameOver->Show(true);
    auto popup = Engine::Async::Delay(kGameOverPopupSeconds, ct);
    co_await popup;
    // One revive a run: the battle's own revive counts too.
    if (self->_phase->GameOverCount() >= 1 && self->_phase->AutoReviveCount() == 0) {
        self->_autoRevive->Show();
        AutoRevivePopupModel* offer = self->_autoRevive.get();
        auto answered = Engine::Async::WaitUntil([offer] { return offer->Result != AutoReviveResult::None; }, ct);
        co_await answered;
        if (offer->Result == AutoReviveResult::Revived) {
            self->_player->Revive();
            self->_phase->AutoRevive();
            self->_gameOver->Hide();
            BattleRunSetup::PauseBattleClocks(false);
            GameTimeScale::PopNormalSpeed();
            self->_bgmSwitcher->Play(BgmId::BGM_BossBattle);
            co_return;
        }
    }
    // Nothing is saved at a defeat: the key was spent when the challenge started.
    LoadBattleScene();
}

void BossChallengeBattleFlow::LogBossChallengeResult(int result) {
    EventLogManager* events = ApplicationManager::EventLogManager();
    if (!events) return;
    std::vector<int> ids;
    if (const auto list = _deck->GetCardIdList()) ids = *list;
    std::sort(ids.begin(), ids.end());
    const auto record = _saveDataService->GetRecordSaveData();
    const auto common = _saveDataService->GetCommonSaveData();
    events->LogBossChallenge(_challengeId, record ? record->BossChallengeCount() : 0, result,
                             common ? common->OwnCardToken() : 0, ids, _growth->HpLevel(), _growth->DeckLevel(),
                             _growth->CarryOverLevel());
}

// ---- disposal

void BossChallengeBattleFlow::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _disposables.Dispose();
    _cancellation.Cancel();
    _cancellation.Dispose();
    _playTimeAssets.Release();
    GameClocks::ResetAll();
    GameTimeScale::ClearPause();
    GameTimeScale::ClearNormalSpeed();
}
