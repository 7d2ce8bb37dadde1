/*
 * Runs one boss fight, from the check of the level's data to the reload of the battle scene,
 * through the hooks the battle conductor calls. Inject and Attach must come first, since the other
 * hooks read the models and the parts they store. CheckData copies the selected level's row into
 * _challenge, and PrepareScreen and SpawnBossAsync read that copy without testing it, so they rely
 * on a successful check. A change to WaveEnd or NextStage starts WinAsync, which waits, saves,
 * shows the banner and loads the scene. A defeat logs its result and loads the scene with no save.
 */
#include "game/boss_challenge/BossChallengeBattleFlow.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "engine/async/Async.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/di/IObjectResolver.h"
#include "game/app/ApplicationManager.h"
#include "game/app/BgmSwitcher.h"
#include "game/app/CommonSaveData.h"
#include "game/app/RecordSaveData.h"
#include "game/app/SaveDataService.h"
#include "game/services/UiTextTable.h"
#include "game/battle/BattleBgModel.h"
#include "game/battle/BattleConductor.h"
#include "game/battle/BattleSceneAssets.h"
#include "game/battle_shared/GameClocks.h"
#include "game/battle/IBattleDeckController.h"
#include "game/battle_shared/IMainCanvas.h"
#include "game/battle_menus/PlayerGrowthModel.h"
#include "game/app/BossChallengeKeyModel.h"
#include "game/boss_challenge/BossDefeatedModel.h"
#include "game/boss_challenge/BossWarningModel.h"
#include "game/combat/CardTokenModel.h"
#include "game/combat/IEnemyService.h"
#include "game/master/MasterManager.h"
#include "game/services/EventLogManager.h"
#include "game/services/StringParseUtility.h"

namespace {

// The two fixed waits of WinAsync: together 3 seconds, plus however long the last token drops
// still need between them.
constexpr double kBeforeVictorySeconds = 1.0;
constexpr double kDefeatedBannerSeconds = 2.0;
constexpr int kEnemyListCapacity = 8;
// Where the boss group gathers, under the enemy root's parent (as a wave of the battle does).
constexpr Engine::Vector3 kEnemyRootPosition{800.0f, 0.0f, 0.0f};

// Result codes of the boss challenge event; the menu sends the start.
constexpr int kResultDefeat = 2;
constexpr int kResultVictory = 3;

}  // namespace

void BossChallengeBattleFlow::Inject(Engine::IObjectResolver& resolver) {
    _keys = resolver.Resolve<BossChallengeKeyModel>();
    _bossWarning = resolver.Resolve<BossWarningModel>();
    _bossDefeated = resolver.Resolve<BossDefeatedModel>();
}

// Keeps a pointer to the conductor's parts, not a copy, so the flow must not use _parts once the
// conductor is gone.
void BossChallengeBattleFlow::Attach(BattleConductor& conductor) {
    _parts = &conductor.Parts();
}

void BossChallengeBattleFlow::LoadBattleScene() {
    BattleConductor::LoadScene(BattleSceneAssets::BattleScene);
}

// ---- start-up

void BossChallengeBattleFlow::BeforeStartup() {
    _parts->bgmSwitcher->Stop();
}

// The button's callback captures nothing and calls a static method, so it still works if the error
// screen outlives this flow.
BattleStartError BossChallengeBattleFlow::Error(std::string message) const {
    return {"Boss challenge", std::move(message), [] { LoadBattleScene(); }, UiTextTable::GetText(UiTextKey::OK)};
}

// Reads _challengeId for the message, so CheckData has to store the id before it can report a bad
// level.
std::optional<BattleStartError> BossChallengeBattleFlow::Damaged() const {
    return Error(fmt::format("The data of level {} is damaged. Please update the game.", _challengeId));
}

BattleStartError BossChallengeBattleFlow::StartFailed(const std::string& reason) const {
    return Error(fmt::format("The boss challenge could not start: {}", reason));
}

std::optional<BattleStartError> BossChallengeBattleFlow::CheckData(const MasterManager& masters) {
    _challengeId = _keys->SelectedChallengeId;
    const auto& challenges = masters.BossChallengeMaster();
    // A missing table and an unknown id both end as a null row, so the one test below covers both.
    const BossChallengeMasterRow* row = challenges ? challenges->GetRow(_challengeId, true) : nullptr;
    if (!row) {
        // Said on screen, as a damaged level is, rather than a silent return to the battle.
        Engine::Log::Error(fmt::format("Boss challenge: no level {} in the data", _challengeId));
        return Damaged();
    }
    // Copied by value, so the later hooks do not depend on how long the master table stays loaded.
    _challenge = *row;
    // A level without a boss could never be won.
    if (StringParseUtility::ParseIdCountList(row->Enemies, kEnemyListCapacity).empty()) {
        Engine::Log::Error(fmt::format("Boss challenge: level {} names no enemy (\"{}\")", row->ID, row->Enemies));
        return Damaged();
    }
    // Set only after both checks have passed, so a rejected level leaves no drop override behind
    // on the enemy service.
    _parts->enemyService->SetDropOverride(row->Reward);
    return std::nullopt;
}

void BossChallengeBattleFlow::PrepareScreen(const MasterManager&, const BattleSaveData&) {
    if (IMainCanvas* canvas = _parts->canvas.Get()) canvas->SetBattleTitle(kBattleTitle);
    _parts->background->ChangeBackground(_challenge->BgId);
}

BattleHudButtons BossChallengeBattleFlow::HudButtons() {
    // Only the deck list among the menus; the settings button is there but does nothing here.
    return {nullptr, nullptr, nullptr, [] {}};
}

Engine::Task<void> BossChallengeBattleFlow::SpawnEnemiesAsync(Engine::CancellationToken ct) {
    return SpawnBossAsync(this, ct);
}

// Static, with the flow passed as a plain pointer that does not keep it alive: the flow must
// outlive the task.
Engine::Task<void> BossChallengeBattleFlow::SpawnBossAsync(BossChallengeBattleFlow* self,
                                                           Engine::CancellationToken ct) {
    if (IMainCanvas* canvas = self->_parts->canvas.Get())
        if (Engine::RectTransform* root = canvas->GetLocator(LocatorKind::EnemyRoot))
            root->SetLocalPosition(kEnemyRootPosition);
    // The enemies stand still until the fight starts.
    Engine::Task<void> spawn =
        self->_parts->enemyService->SpawnEnemiesAsync(self->_challenge->Enemies, true, false, ct);
    try {
        co_await spawn;
    } catch (const Engine::OperationCanceledException&) {
        // A cancelled spawn is passed on to the caller and leaves _spawnFailed false, so leaving
        // the scene is not reported as damaged data.
        throw;
    } catch (const std::exception& e) {
        // An enemy the data does not know, or one whose object did not build: the level cannot be fought.
        Engine::Log::Error(
            fmt::format("Boss challenge: level {} could not spawn its enemies: {}", self->_challengeId, e.what()));
        // The exception ends here and the task completes normally; this flag is what carries the
        // failure to CheckSpawned.
        self->_spawnFailed = true;
    }
}

// Means something only once the spawn task has finished: until then the flag is still false and
// reads as a success.
std::optional<BattleStartError> BossChallengeBattleFlow::CheckSpawned() {
    return _spawnFailed ? Damaged() : std::nullopt;
}

float BossChallengeBattleFlow::StartHp(int fullHp) {
    // Every challenge starts at full HP, whatever the run has left.
    return static_cast<float>(fullHp);
}

// ---- the fight

void BossChallengeBattleFlow::OnBattlePrepare() {
    _parts->phase->SetWaveMoving();
}

bool BossChallengeBattleFlow::OnWalkStarted() {
    _bossWarning->Show();
    return true;
}

// WaveEnd resets the enemy counters before the victory sequence begins; NextStage starts the
// sequence without that reset. The sequence is not awaited, so this hook returns while it is still
// running, and the token is what can stop it early.
void BossChallengeBattleFlow::OnPhaseChanged(const BattlePhaseChange& change, Engine::CancellationToken ct) {
    if (change.Current == BattlePhase::WaveEnd) _parts->enemyService->ResetCounters();
    if (change.Current == BattlePhase::WaveEnd || change.Current == BattlePhase::NextStage) WinAsync(this, ct).Forget();
}

// ---- the end

Engine::Task<void> BossChallengeBattleFlow::WinAsync(BossChallengeBattleFlow* self, Engine::CancellationToken ct) {
    // Paused ahead of the first wait, so the card clock already stands still while the last drops
    // land.
    GameClocks::CardClock().SetPaused(true);
    auto pause = Engine::Async::Delay(kBeforeVictorySeconds, ct);
    co_await pause;
    // Every token the boss dropped has reached the box before it is counted.
    CardTokenModel* tokens = self->_parts->cardToken.get();
    // The condition holds a plain pointer to the token model, so the battle parts must keep that
    // model alive until the wait ends.
    auto landed = Engine::Async::WaitUntil([tokens] { return !tokens->HasPendingDrops(); }, ct);
    co_await landed;
    // Saved before the banner, so a cancellation during the banner's 2 seconds cannot lose the
    // victory.
    self->SaveVictory();
    self->_bossDefeated->Show();
    auto banner = Engine::Async::Delay(kDefeatedBannerSeconds, ct);
    co_await banner;
    LoadBattleScene();
}

void BossChallengeBattleFlow::SaveVictory() {
    const CardTokenModel& tokens = *_parts->cardToken;
    Engine::Log::Info(fmt::format("Boss challenge: level {} won; card tokens {}", _challengeId, tokens.GetValue()));
    SaveDataService& saves = *_parts->saveDataService;
    const auto common = saves.GetCommonSaveData();
    common->SetOwnCardToken(tokens.GetValue());
    common->SetTotalCardToken(tokens.GetTotal());
    saves.GetRecordSaveData()->UpdateHighestBossChallengeId(_challengeId);
    saves.SaveSaveData();
    // Comes after the setters because the event takes its token count from the save data: with 40
    // tokens saved and 45 held at the end of the fight, it reports 45.
    LogBossChallengeResult(kResultVictory);
}

bool BossChallengeBattleFlow::OnGameOver() {
    LogBossChallengeResult(kResultDefeat);
    return true;
}

void BossChallengeBattleFlow::PlayFightMusic() {
    _parts->bgmSwitcher->Play(BgmId::BGM_BossBattle);
}

Engine::Task<void> BossChallengeBattleFlow::AfterDefeatAsync(Engine::CancellationToken) {
    // Nothing is saved at a defeat: the key was spent when the challenge started.
    LoadBattleScene();
    co_return;
}

// Used for both outcomes, with 3 for a victory and 2 for a defeat. Without an event manager
// nothing is sent. Missing save data does not stop the event: the challenge count or the token
// count is then sent as 0.
void BossChallengeBattleFlow::LogBossChallengeResult(int result) {
    EventLogManager* events = ApplicationManager::EventLogManager();
    if (!events) return;
    const std::vector<int> ids = _parts->SortedDeckCardIds();
    const auto record = _parts->saveDataService->GetRecordSaveData();
    const auto common = _parts->saveDataService->GetCommonSaveData();
    const PlayerGrowthModel& growth = *_parts->growth;
    events->LogBossChallenge(_challengeId, record ? record->BossChallengeCount() : 0, result,
                             common ? common->OwnCardToken() : 0, ids, growth.HpLevel(), growth.DeckLevel(),
                             growth.CarryOverLevel());
}
