/*
 * Runs a battle scene from loading to teardown. StartAsync waits for the application, has
 * SetupAsync restore the save and load the scene's pieces side by side, subscribes the handlers
 * and then sets the phase to BattlePrepare. From there the phase model drives the flow:
 * OnPhaseChanged answers each change, and the walk and the game over are coroutines that set a new
 * phase or hand over to the mode. Tick feeds the card lane while the phase is Battling. The combat
 * and card clocks and the time scale are shared with other code, so Dispose must put them back.
 */
#include "game/battle/BattleConductor.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Async.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "engine/reactive/EveryUpdate.h"
#include "framework/core/ErrorScreen.h"
#include "game/app/ApplicationManager.h"
#include "game/app/BattleSaveData.h"
#include "game/app/BgmSwitcher.h"
#include "game/app/CommonSaveData.h"
#include "game/app/NoNetworkConnectionModel.h"
#include "game/app/PlayerSaveData.h"
#include "game/app/SaveDataService.h"
#include "game/services/SoundUtil.h"
#include "game/battle/AutoRevivePopupModel.h"
#include "game/battle/BattleBgModel.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/battle/BattleRunSetup.h"
#include "game/battle/BattleSceneAssets.h"
#include "game/battle_shared/CardLaneModel.h"
#include "game/battle_shared/GameClocks.h"
#include "game/battle/IBattleDeckController.h"
#include "game/battle_shared/IMainCanvas.h"
#include "game/battle/InterstitialAdScheduler.h"
#include "game/battle_menus/BattleSpeedModel.h"
#include "game/battle_menus/BattleSpeedPresenter.h"
#include "game/battle_menus/GameOverModel.h"
#include "game/battle_menus/PlayerGrowthModel.h"
#include "game/cards/ReadCardListModel.h"
#include "game/cards/ToggleModel.h"
#include "game/combat/CardTokenModel.h"
#include "game/combat/IEnemyService.h"
#include "game/combat/IPlayerFactory.h"
#include "game/combat/MoneyModel.h"
#include "game/combat/PlayerInitParam.h"
#include "game/combat/PlayerModel.h"
#include "game/combat/PlayerState.h"
#include "game/master/MasterManager.h"
#include "game/services/AdsManager.h"
#include "game/services/GameTimeScale.h"
#include "game/services/InterstitialCountdownModel.h"
#include "game/services/PlayTimeCounter.h"
#include "game/services/ProgressTimer.h"

namespace {

// The wait between the end of the loads and the first subscription of the phase, lane and tick
// handlers in SetupAsync.
constexpr double kStartupSettleSeconds = 0.25;
constexpr float kWalkSeconds = 1.5f;
constexpr double kGameOverPopupSeconds = 2.0;

}  // namespace

// Takes only what the container passes to the constructor. The remaining parts and the mode stay
// null until Inject has run, so StartAsync must come after Inject.
BattleConductor::BattleConductor(std::shared_ptr<BattlePhaseModel> phase, std::shared_ptr<CardLaneModel> lane,
                                 std::shared_ptr<PlayerModel> player,
                                 std::shared_ptr<PlayerAttackBuffModel> attackBuffs, Engine::Ref<IMainCanvas> canvas,
                                 std::shared_ptr<IPlayerFactory> playerFactory,
                                 std::shared_ptr<BattlePlayTimeCounter> battlePlayTime)
    : _parts{.phase = std::move(phase),
             .lane = std::move(lane),
             .player = std::move(player),
             .attackBuffs = std::move(attackBuffs),
             .canvas = std::move(canvas),
             .playerFactory = std::move(playerFactory),
             .battlePlayTime = std::move(battlePlayTime)} {}

// Covers an owner that never called Dispose; after an earlier call the _disposed flag makes this
// one do nothing.
BattleConductor::~BattleConductor() {
    Dispose();
}

void BattleConductor::Inject(Engine::IObjectResolver& resolver) {
    _parts.saveDataService = resolver.Resolve<SaveDataService>();
    _parts.playTimeCounter = resolver.Resolve<PlayTimeCounter>();
    _parts.interstitialCountdown = resolver.Resolve<InterstitialCountdownModel>();
    _parts.noNetwork = resolver.Resolve<NoNetworkConnectionModel>();
    _parts.bgmSwitcher = resolver.Resolve<BgmSwitcher>();
    _parts.enemyService = resolver.Resolve<IEnemyService>();
    _parts.deck = resolver.Resolve<IBattleDeckController>();
    _parts.growth = resolver.Resolve<PlayerGrowthModel>();
    _parts.deckList = resolver.Resolve<ReadCardListModel>();
    _parts.gameOver = resolver.Resolve<GameOverModel>();
    _parts.money = resolver.Resolve<MoneyModel>();
    _parts.cardToken = resolver.Resolve<CardTokenModel>();
    _parts.background = resolver.Resolve<BattleBgModel>();
    _parts.speed = resolver.Resolve<BattleSpeedModel>();
    _parts.detailToggle = resolver.Resolve<ToggleModel>();
    _parts.autoRevive = resolver.Resolve<AutoRevivePopupModel>();
    _mode = resolver.Resolve<IBattleMode>();
    _interstitialScheduler = resolver.Resolve<InterstitialAdScheduler>();
    _speedPresenter = resolver.Resolve<BattleSpeedPresenter>();
    // Attach comes last because it hands the mode this object, and through Parts() the mode can
    // reach everything resolved above.
    _mode->Attach(*this);
}

// Returns null when there is no application manager, so callers outside the checked start-up path
// have to test the result.
const MasterManager* BattleConductor::Masters() {
    const ApplicationManager* app = ApplicationManager::Instance();
    return app ? app->MasterManager() : nullptr;
}

// Starts the load and does not wait for it, since the caller may belong to the scene that is being
// left. Without an application manager nothing happens.
void BattleConductor::LoadScene(const char* sceneName) {
    if (ApplicationManager* app = ApplicationManager::Instance()) app->LoadScene(sceneName).Forget();
}

// The base HP is 0 until SetupGrowthAndHp has read it from the master data, so the result means
// something only after that. The growth bonus is read afresh on each call.
int BattleConductor::FullHp() const {
    return BattleRunSetup::FullHp(_playerBaseHp, _parts.growth->BonusHp());
}

int BattleConductor::TotalPlaySeconds() const {
    return _parts.playTimeCounter ? _parts.playTimeCounter->Seconds : 0;
}

// Falls back to index 0 when the save service or its battle data is missing, so that an event can
// still be reported.
int BattleConductor::BattleSpeedIndex() const {
    const auto battle = _parts.saveDataService ? _parts.saveDataService->GetBattleSaveData() : nullptr;
    return battle ? battle->BattleSpeedIndex() : 0;
}

// ---- start-up

Engine::Task<void> BattleConductor::StartAsync(Engine::CancellationToken ct) {
    return RunStartAsync(this, ct);
}

// A static coroutine that works through a plain self pointer: the conductor has to outlive it. It
// waits for the application, then for the no-network notice to close, and only then touches the
// save and the master data.
Engine::Task<void> BattleConductor::RunStartAsync(BattleConductor* self, Engine::CancellationToken ct) {
    self->_mode->BeforeStartup();
    auto initialized = Engine::Async::WaitUntil([] { return ApplicationManager::IsInitialized(); }, ct);
    co_await initialized;
    // The lambda holds its own shared pointer, so the model stays alive for as long as the wait
    // polls it.
    const auto noNetwork = self->_parts.noNetwork;
    auto online = Engine::Async::WaitUntil([noNetwork] { return !noNetwork || !noNetwork->IsShown(); }, ct);
    co_await online;
    // A start-up that cannot go on (its data or save missing) says why on the error screen rather than leaving the
    // player behind the loading screen; the battle stays in Initializing.
    std::optional<BattleStartError> error;
    // C++ does not allow co_await inside a catch handler, so the message is carried out of the
    // handler and the error screen is awaited further down.
    std::string failure;
    try {
        Engine::Task<std::optional<BattleStartError>> setup = SetupAsync(self, ct);
        error = co_await setup;
    } catch (const Engine::OperationCanceledException&) {
        // A cancelled start means that the scene is going away. It is passed on rather than shown
        // to the player as a failure.
        throw;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        Engine::Log::Error(std::string(self->_mode->StartSubject()) + " could not start: " + failure);
        // The mode turns the raw message into the title, text and button of the error screen.
        error = self->_mode->StartFailed(failure);
    }
    if (error) {
        Engine::Task<void> shown = ShowErrorAsync(std::move(*error), ct);
        co_await shown;
        co_return;
    }
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->SetLoadingScreen(false);
        Engine::Task<void> arrived = app->LoadedScene();
        co_await arrived;
    }
    // SetupAsync has already subscribed OnPhaseChanged, so this change reaches it and resets the
    // clocks. Setting the phase before that subscription would leave the change unhandled.
    self->_parts.phase->SetBattlePrepare();
    if (ApplicationManager* app = ApplicationManager::Instance()) app->SetProcessingMask(false);
    if (AdsManager* ads = ApplicationManager::AdsManager()) ads->ShowBanner();
    self->_mode->OnStarted();
}

// Has three outcomes: nullopt when the battle is ready, a BattleStartError when the mode finds the
// data or the spawned enemies unfit, and an exception when something it needs is missing.
// RunStartAsync turns the last two into the error screen.
Engine::Task<std::optional<BattleStartError>> BattleConductor::SetupAsync(BattleConductor* self,
                                                                          Engine::CancellationToken ct) {
    const BattleParts& p = self->_parts;
    IBattleMode& mode = *self->_mode;
    const std::string label = mode.Label();
    const MasterManager* masters = Masters();
    if (!masters) throw std::runtime_error(label + ": no master data to start from");
    if (std::optional<BattleStartError> unfit = mode.CheckData(*masters)) co_return unfit;

    SaveDataService& saves = *p.saveDataService;
    saves.LoadSaveData();
    const std::shared_ptr<BattleSaveData> battle = saves.GetBattleSaveData();
    const std::shared_ptr<CommonSaveData> common = saves.GetCommonSaveData();
    // The player save is checked here because SetupGrowthAndHp dereferences it later without a
    // test of its own.
    if (!battle || !common || !saves.GetPlayerSaveData() || !saves.GetRecordSaveData())
        throw std::runtime_error(label + ": the save did not load");

    p.phase->Setup(battle->CurrentAreaId(), battle->CurrentStageId(), battle->CurrentWaveNo(), battle->GameOverCount(),
                   battle->AutoReviveCount());
    // The counter goes on from the saved seconds and writes back through the lambda, which keeps
    // the common save data alive by holding its shared pointer.
    p.battlePlayTime->Setup(common->BattlePlayTimeSecond(),
                            [common](int seconds) { common->SetBattlePlayTimeSecond(seconds); });
    p.speed->SetSpeedIndex(battle->BattleSpeedIndex());
    mode.PrepareScreen(*masters, *battle);
    // Looks the canvas up again at each level change instead of keeping the pointer, and passes on
    // whatever Get returns.
    self->_disposables.Add(p.growth->DeckLevelProperty().Subscribe([self](int level) {
        BattleRunSetup::ApplyDeckLevel(Masters(), level, *self->_parts.lane, self->_parts.canvas.Get());
    }));

    IMainCanvas* canvas = p.canvas.Get();
    if (!canvas) throw std::runtime_error(label + ": the scene has no battle screen");
    const BattleHudButtons hud = mode.HudButtons();
    auto deckList = p.deckList;
    // The tasks are collected first and awaited together, so the slowest one sets the loading
    // time, not the sum of them. None may rely on another having finished.
    std::vector<Engine::Task<void>> tasks;
    tasks.push_back(
        canvas->SetupAsync([deckList] { deckList->Show(); }, hud.levelUp, hud.cardBook, hud.bossChallenge, hud.config));
    tasks.push_back(p.playerFactory->CreateAsync(PlayerInitParam(canvas->GetLocator(LocatorKind::Player)), ct));
    tasks.push_back(p.deck->BuildDeckAsync(ct));
    tasks.push_back(SoundUtil::PreloadAllAsync(ct));
    tasks.push_back(self->_playTimeAssets.LoadAsync(BattleSceneAssets::PlayTimeKeys(), ct));
    tasks.push_back(mode.SpawnEnemiesAsync(ct));
    Engine::Task<void> all = Engine::Async::WhenAll(std::move(tasks));
    co_await all;
    // Can be asked only now, since the enemies exist once the joint wait is over.
    if (std::optional<BattleStartError> unfit = mode.CheckSpawned()) co_return unfit;

    auto settle = Engine::Async::Delay(kStartupSettleSeconds, ct);
    co_await settle;

    // These handlers are attached after the loads, so none of them runs while the deck, the player
    // or the enemies are still being made.
    self->_disposables.Add(
        p.phase->PhaseChanged().Subscribe([self](const BattlePhaseChange& change) { self->OnPhaseChanged(change); }));
    self->_disposables.Add(
        p.lane->StateChanged().Subscribe([self](CardLaneState state) { self->OnLaneStateChanged(state); }));
    self->_disposables.Add(Engine::EveryUpdate().Subscribe([self](long long) { self->Tick(); }));
    self->_running = true;

    // The HP is set before the player's state is watched, so a state change during this setup does
    // not reach OnPlayerStateChanged as it happens.
    self->SetupGrowthAndHp();
    self->_disposables.Add(
        p.player->State().Subscribe([self](PlayerState state) { self->OnPlayerStateChanged(state); }));

    p.money->SetValue(common->OwnMoney());
    p.money->SetTotal(common->TotalMoney());
    p.cardToken->SetValue(common->OwnCardToken());
    p.cardToken->SetTotal(common->TotalCardToken());
    mode.Subscribe(self->_disposables);

    // The toggle takes the saved value before its changes are written back; the other way round,
    // its default could overwrite the save.
    p.detailToggle->SetOn(battle->IsCardDetailToggleOn());
    self->_disposables.Add(
        p.detailToggle->IsOnProperty().Subscribe([battle](bool on) { battle->SetIsCardDetailToggleOn(on); }));
    co_return std::nullopt;
}

// Takes the error by value because the coroutine suspends before it uses it, and a reference could
// be dangling by then.
Engine::Task<void> BattleConductor::ShowErrorAsync(BattleStartError error, Engine::CancellationToken ct) {
    // The message must be readable and its button tappable: the loading screen and the input mask go first.
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->SetLoadingScreen(false);
        Engine::Task<void> arrived = app->LoadedScene();
        co_await arrived;
    }
    // LoadedScene takes no token, so a cancellation during that wait has to be checked by hand
    // before the screen is shown.
    if (ct.IsCancellationRequested()) co_return;
    if (ApplicationManager* app = ApplicationManager::Instance()) app->SetProcessingMask(false);
    BrelFramework::Fw::ErrorScreen::Show(error.title, error.message, std::move(error.action), error.actionLabel);
}

// The order matters: FullHp adds the growth bonus to the base HP, so both must be in place before
// it is called. The mode then picks the starting HP from that full value, which lets a restored
// run begin wounded.
void BattleConductor::SetupGrowthAndHp() {
    const MasterManager* masters = Masters();
    const char* label = _mode->Label();
    BattleRunSetup::ApplyGrowthLevels(*masters, *_parts.saveDataService->GetPlayerSaveData(), *_parts.growth, label);
    _playerBaseHp = BattleRunSetup::BaseHp(*masters, label);
    const int fullHp = FullHp();
    _parts.player->SetupHp(fullHp, _mode->StartHp(fullHp));
}

// ---- the fight

void BattleConductor::OnPhaseChanged(const BattlePhaseChange& change) {
    // The coroutines started below share this token, so Dispose ends their waits.
    const Engine::CancellationToken token = _cancellation.Token();
    switch (change.Current) {
        case BattlePhase::BattlePrepare:
            GameClocks::CombatClock().Reset();
            GameClocks::CardClock().Reset();
            _mode->OnBattlePrepare();
            break;
        case BattlePhase::WaveMoving:
            WalkAsync(this, token).Forget();
            break;
        case BattlePhase::Battling:
            OnBattling(change.Previous);
            break;
        case BattlePhase::EnemyAllDead:
            OnEnemyAllDead();
            break;
        case BattlePhase::GameOver:
            GameOverAsync(this, token).Forget();
            break;
        default:
            // Phases without a case of their own belong to the mode, which also gets the token for
            // any task it starts.
            _mode->OnPhaseChanged(change, token);
            break;
    }
}

// Plays the walk for kWalkSeconds and then sets the phase to Battling, which brings control back
// through OnPhaseChanged to OnBattling.
Engine::Task<void> BattleConductor::WalkAsync(BattleConductor* self, Engine::CancellationToken ct) {
    const BattleParts& p = self->_parts;
    // The mode's answer is kept until the walk is over, where it decides whether the boss music
    // starts.
    const bool boss = self->_mode->OnWalkStarted();
    SoundUtil::Play(SoundId::SE_Walk, false, SoundKind::SE);
    p.player->PlayWalk();
    p.background->StartScroll();
    // On the combat clock: a menu opened during the walk holds it.
    const std::shared_ptr<ProgressTimer> walk =
        ProgressTimer::Start(kWalkSeconds, ct, nullptr, nullptr, [] { return GameClocks::CombatClock().DeltaTime(); });
    auto walked = Engine::Async::WaitUntil([walk] { return !walk->IsRunning(); }, ct);
    co_await walked;
    p.player->PlayIdle();
    p.phase->SetBattling();
    if (boss) p.bgmSwitcher->Play(BgmId::BGM_BossBattle);
}

void BattleConductor::OnBattling(BattlePhase previous) {
    // Lifts the block that OnEnemyAllDead set at the end of the previous wave; without this the
    // player could not be hurt in the new one.
    _parts.player->SetDamageBlocked(false);
    // After a revive the fight goes on where it stopped; one revived from a restored game over starts here.
    if (previous == BattlePhase::GameOver && _fightBegun) return;
    _fightBegun = true;
    // In the first battle the card clock is left as it is here. In later ones this releases the
    // pause set when the last wave was cleared.
    if (!_parts.phase->IsFirstBattle()) GameClocks::CardClock().SetPaused(false);
    _parts.lane->StartActivationTimer();
    _parts.enemyService->StartMoveAll();
    _parts.lane->SetRunning();
}

void BattleConductor::OnEnemyAllDead() {
    if (ApplicationManager* app = ApplicationManager::Instance()) app->SetProcessingMask(true);
    // Stays paused through the card pickup. The deck controller releases it when the picked card
    // has landed or when there is nothing to pick, and OnBattling releases it for battles after
    // the first.
    GameClocks::CardClock().SetPaused(true);
    // No defeat can follow the victory.
    _parts.player->SetDamageBlocked(true);
}

// Closes the card cycle. Once all cards are in the graveyard the deck controller shuffles them and
// sends them back one by one; each arrival is counted by the lane, and when it reports AllInDeck
// the next cycle starts at once.
void BattleConductor::OnLaneStateChanged(CardLaneState state) {
    if (state == CardLaneState::AllInGraveyard) _parts.deck->ReturnCardsToDeck();
    if (state == CardLaneState::AllInDeck) _parts.lane->StartActivationTimerNow();
}

void BattleConductor::Tick() {
    if (_parts.phase->IsBattling()) {
        // The lane decides when something is due and calls back: the first callback puts a picked
        // card into the list, the second starts the card at the given list position. It counts on
        // the card clock, so pausing that clock holds the cards while the rest of the frame goes
        // on.
        _parts.lane->TickActivationTimer(
            GameClocks::CardClock().DeltaTime(),
            [this] {
                _parts.deck->InsertPendingCard();
                _mode->OnPendingCardInserted();
            },
            [this](int index) { _parts.deck->StartLaneMove(index); });
        _parts.battlePlayTime->Tick();
    }
    IMainCanvas* canvas = _parts.canvas.Get();
    const auto battle = _parts.saveDataService->GetBattleSaveData();
    // Pushed every frame rather than on a change, so the canvas follows the save without a
    // subscription. It is skipped while either is missing.
    if (canvas && battle) canvas->SetWaveClearCount(battle->WaveClearCount(), battle->RareCardPickupWave());
}

// ---- game over and revive

void BattleConductor::OnPlayerStateChanged(PlayerState state) {
    if (state != PlayerState::Dead) return;
    // The mode hears of the fall before the phase changes, so it still sees the phase in which the
    // player died.
    _mode->OnPlayerFell();
    _parts.phase->SetGameOver();
}

// Shows the popup, waits, and then either revives the player or leaves the rest to the mode. Both
// paths start with the battle clocks paused; only a revive resumes them here.
Engine::Task<void> BattleConductor::GameOverAsync(BattleConductor* self, Engine::CancellationToken ct) {
    const BattleParts& p = self->_parts;
    p.bgmSwitcher->Play(BgmId::BGM_GameOver);
    // The speed-up does not apply while the popup is up.
    BattleRunSetup::PauseBattleClocks(true);
    // Matched by PopNormalSpeed on the revive path. On the defeat path Dispose clears it with
    // ClearNormalSpeed.
    GameTimeScale::PushNormalSpeed();
    const bool defeat = self->_mode->OnGameOver();
    p.gameOver->Show(defeat);
    auto popup = Engine::Async::Delay(kGameOverPopupSeconds, ct);
    co_await popup;
    // One revive a run, offered from the second game over on.
    if (p.phase->GameOverCount() > 0 && p.phase->AutoReviveCount() == 0) {
        p.autoRevive->Show();
        AutoRevivePopupModel* offer = p.autoRevive.get();
        auto answered = Engine::Async::WaitUntil([offer] { return offer->Result != AutoReviveResult::None; }, ct);
        co_await answered;
        if (offer->Result == AutoReviveResult::Revived) {
            // The player is alive again before the phase moves on, so whoever reacts to the phase
            // does not meet a dead player. If the phase goes from GameOver to Battling, OnBattling
            // returns early and leaves the lane timer and the enemies as they were.
            p.player->Revive();
            p.phase->AutoRevive();
            self->_mode->OnRevived();
            p.gameOver->Hide();
            BattleRunSetup::PauseBattleClocks(false);
            GameTimeScale::PopNormalSpeed();
            self->_mode->PlayFightMusic();
            co_return;
        }
    }
    // Reached when no revive was offered or the offer was declined. The clocks are still paused
    // and the game over popup has not been hidden.
    Engine::Task<void> after = self->_mode->AfterDefeatAsync(ct);
    co_await after;
}

// ---- disposal

void BattleConductor::Dispose() {
    // Both the owner and the destructor may call this; the second call must not reset clocks that
    // a following scene may already be using.
    if (_disposed) return;
    _disposed = true;
    _running = false;
    // The mode ends first, while the subscriptions and the token are still usable. It is null if
    // Inject never ran.
    if (_mode) _mode->EndScene();
    _disposables.Dispose();
    _cancellation.Cancel();
    _cancellation.Dispose();
    _playTimeAssets.Release();
    // The clocks and the time scale are static and outlive the scene, so a pause or a pushed
    // normal speed left by a game over would carry into the next one.
    GameClocks::ResetAll();
    GameTimeScale::ClearPause();
    GameTimeScale::ClearNormalSpeed();
}
