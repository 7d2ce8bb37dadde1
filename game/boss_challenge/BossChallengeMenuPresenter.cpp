/*
 * Connects the boss challenge window to its state and turns taps into level changes, closing or
 * the start of a fight. The constructor subscribes the view to the menu model and the key model,
 * so state flows one way: OnButton writes to the model and the subscriptions redraw the window.
 * Starting a fight goes through PlayAsync, directly or from the callback of a rewarded ad, and
 * ends in a scene load. The highest cleared level is read from the save data whenever it is
 * needed, not cached here.
 */
#include "game/boss_challenge/BossChallengeMenuPresenter.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/reactive/AddTo.h"
#include "game/app/ApplicationManager.h"
#include "game/app/BattleSaveData.h"
#include "game/app/BossChallengeKeyModel.h"
#include "game/app/CommonSaveData.h"
#include "game/app/RecordSaveData.h"
#include "game/app/SaveDataService.h"
#include "game/battle_menus/PlayerGrowthModel.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/boss_challenge/BossChallengeMenuModel.h"
#include "game/boss_challenge/BossChallengeMenuView.h"
#include "game/master/BossChallengeMaster.h"
#include "game/master/MasterManager.h"
#include "game/services/AdsManager.h"
#include "game/services/EventLogManager.h"
#include "game/services/PlayTimeCounter.h"

namespace {

const BossChallengeMaster* Challenges() {
    // IsInitialized is asked before Instance. The result is null when the manager, its master data
    // or this table is absent, so callers check it.
    const MasterManager* masters =
        ApplicationManager::IsInitialized() ? ApplicationManager::Instance()->MasterManager() : nullptr;
    return masters ? masters->BossChallengeMaster().get() : nullptr;
}

}  // namespace

BossChallengeMenuPresenter::BossChallengeMenuPresenter(
    Engine::Ref<BossChallengeMenuView> view, std::shared_ptr<BossChallengeMenuModel> model,
    std::shared_ptr<BossChallengeKeyModel> keyModel, std::shared_ptr<SaveDataService> saveDataService,
    std::shared_ptr<PlayTimeCounter> playTimeCounter, std::shared_ptr<BattlePlayTimeCounter> battlePlayTimeCounter,
    std::shared_ptr<IBattleDeckController> deck, std::shared_ptr<PlayerGrowthModel> playerGrowthModel)
    : _view(std::move(view)),
      _model(std::move(model)),
      _keyModel(std::move(keyModel)),
      _saveDataService(std::move(saveDataService)),
      _playTimeCounter(std::move(playTimeCounter)),
      _battlePlayTimeCounter(std::move(battlePlayTimeCounter)),
      _deck(std::move(deck)),
      _playerGrowthModel(std::move(playerGrowthModel)) {
    BossChallengeMenuView* v = _view.Get();
    // These three are required: OnButton and PlayAsync use the two models without a check.
    // Returning before the subscriptions means the window never receives the button callback.
    if (!v || !_model || !_keyModel) {
        Engine::Log::Error("BossChallengeMenuPresenter: the window, its model or the key model is missing");
        return;
    }
    // Skip(1) drops the first value delivered, so only later changes reach the window, which hides
    // itself in Start. AddTo ties the subscription to the view's lifetime.
    Engine::AddTo(_model->Visibility.Skip(1).Subscribe([this](BossChallengeMenuVisibility value) {
        BossChallengeMenuView* view = _view.Get();
        if (!view) return;
        if (value == BossChallengeMenuVisibility::Hide)
            view->Hide();
        else
            view->Show([this](BossChallengeMenuButtonKind kind) { OnButton(kind); });
    }),
                  v);
    // Subscribed before the opening level is set below, so that this value also reaches the window
    // through OnSelectedIdChanged.
    Engine::AddTo(_model->SelectedChallengeId.Subscribe([this](int id) { OnSelectedIdChanged(id); }), v);
    Engine::AddTo(_keyModel->MaxKeyCount.Subscribe([v](int count) { v->SetMaxKeyCount(count); }), v);
    Engine::AddTo(_keyModel->KeyCount.Subscribe([v](int count) { v->SetKeyCount(count); }), v);
    Engine::AddTo(_keyModel->SecondsToNextKey.Subscribe([v](int seconds) { v->SetRemainingSeconds(seconds); }), v);

    // Missing save or master data is only logged, as the helpers below then fall back to 0.
    if (!_saveDataService) Engine::Log::Info("BossChallengeMenuPresenter: no save data service");
    if (!Challenges()) Engine::Log::Info("BossChallengeMenuPresenter: no BossChallengeMaster");
    // The window opens on the highest cleared level.
    const int highest = HighestBossChallengeId();
    // The result stays within 1 and the number of levels. With 5 levels, a saved 3 gives 3 and a
    // saved 7 gives 5; a saved 0, or an empty table, gives 1.
    _model->SelectedChallengeId.SetValue(highest <= 0 ? 1 : std::max(1, std::min(highest, ChallengeCount())));
}

BossChallengeMenuPresenter::~BossChallengeMenuPresenter() {
    Dispose();
}

void BossChallengeMenuPresenter::Dispose() {
    // The destructor calls Dispose too, so a second call must do nothing.
    if (_disposed) return;
    _disposed = true;
    _cts.Cancel();
    _cts.Dispose();
    if (_model) _model->Dispose();
}

int BossChallengeMenuPresenter::HighestBossChallengeId() const {
    const auto record = _saveDataService ? _saveDataService->GetRecordSaveData() : nullptr;
    // With no record the answer is 0, which leaves just level 1 open, since 0 + 1 >= 1.
    return record ? record->HighestBossChallengeId() : 0;
}

int BossChallengeMenuPresenter::ChallengeCount() const {
    const BossChallengeMaster* challenges = Challenges();
    // A count of 0 keeps the right arrow from stepping anywhere.
    return challenges ? challenges->Count() : 0;
}

void BossChallengeMenuPresenter::OnSelectedIdChanged(int id) {
    // Ids below 1, and changes that come before the save data is loaded, leave the window as it
    // is.
    if (id <= 0 || !_saveDataService || !_saveDataService->IsLoaded()) return;
    if (const BossChallengeMaster* challenges = Challenges()) challenges->GetRow(id, true);
    // Id 1 is tested before the count. With 5 levels, 1 gives RightOnly, 5 gives LeftOnly and 3
    // gives Both.
    const BossChallengeArrowMode mode = id == 1                  ? BossChallengeArrowMode::RightOnly
                                        : id >= ChallengeCount() ? BossChallengeArrowMode::LeftOnly
                                                                 : BossChallengeArrowMode::Both;
    if (BossChallengeMenuView* view = _view.Get()) view->SetBossChallengeId(id, HighestBossChallengeId(), mode);
}

void BossChallengeMenuPresenter::OnButton(BossChallengeMenuButtonKind kind) {
    if (_disposed) return;
    const int selected = _model->SelectedChallengeId.Value();
    switch (kind) {
        case BossChallengeMenuButtonKind::LeftArrow:
            // The lowest step is from 2 to 1; at level 1 the tap is ignored, even if the arrow's
            // hidden image still takes it.
            if (selected >= 2) _model->SelectedChallengeId.SetValue(selected - 1);
            return;
        case BossChallengeMenuButtonKind::RightArrow:
            // The limit is the table's size, not the highest cleared level, so the player can look
            // at locked levels.
            if (selected < ChallengeCount()) _model->SelectedChallengeId.SetValue(selected + 1);
            return;
        case BossChallengeMenuButtonKind::Close:
            _model->Visibility.SetValue(BossChallengeMenuVisibility::Hide);
            return;
        // Play and AdPlay leave the switch here and go on to the lock check.
        default:
            break;
    }
    // The play buttons' masks already catch touches over a locked level; this holds whatever reaches here.
    if (!BossChallengeMenuModel::IsLevelOpen(selected, HighestBossChallengeId())) return;
    if (kind == BossChallengeMenuButtonKind::Play) {
        PlayAsync();
        return;
    }
    if (kind != BossChallengeMenuButtonKind::AdPlay) return;
    AdsManager* ads = ApplicationManager::AdsManager();
    // Without an ads manager the tap ends here, before PlayAsync has changed anything.
    if (!ads) return;
    const auto battle = _saveDataService ? _saveDataService->GetBattleSaveData() : nullptr;
    // The fight is not started by this call but by the callback passed last; the play times and
    // speed index before it are sent as 0 where their source is absent.
    ads->ShowRewardedAd(RewardedAdPlacement::BossChallengeKey, _playTimeCounter ? _playTimeCounter->Seconds : 0,
                        _battlePlayTimeCounter ? _battlePlayTimeCounter->Seconds() : 0,
                        battle ? battle->BattleSpeedIndex() : 0, [this] {
                            if (!_disposed) PlayAsync();
                        });
}

void BossChallengeMenuPresenter::PlayAsync() {
    _keyModel->AddKeyCount(-1);
    const auto record = _saveDataService ? _saveDataService->GetRecordSaveData() : nullptr;
    // Counted before the save below so that the save includes this attempt, and before the log,
    // which reports the new total.
    if (record) record->CountBossChallenge();
    if (_saveDataService) _saveDataService->SaveSaveData();
    const int selected = _model->SelectedChallengeId.Value();
    // The chosen level is handed over through the key model, and this must be done before the
    // scene load is requested.
    _keyModel->SelectedChallengeId = selected;
    if (EventLogManager* log = ApplicationManager::EventLogManager()) {
        const auto common = _saveDataService ? _saveDataService->GetCommonSaveData() : nullptr;
        std::vector<int> deckCardIds;
        // The ids are copied because the sort below would otherwise reorder the deck's own list. A
        // deck of 7, 2, 5 is logged as 2, 5, 7.
        if (const auto ids = _deck ? _deck->GetCardIdList() : nullptr) deckCardIds = *ids;
        std::sort(deckCardIds.begin(), deckCardIds.end());
        log->LogBossChallenge(selected, record ? record->BossChallengeCount() : 0, 1,
                              common ? common->OwnCardToken() : 0, deckCardIds,
                              _playerGrowthModel ? _playerGrowthModel->HpLevel() : 0,
                              _playerGrowthModel ? _playerGrowthModel->DeckLevel() : 0,
                              _playerGrowthModel ? _playerGrowthModel->CarryOverLevel() : 0);
    }
    // Forget means the load is not awaited: this method returns once it is requested, so saving
    // and logging have to come first.
    if (ApplicationManager* app = ApplicationManager::Instance()) app->LoadScene(kBossChallengeSceneName).Forget();
}
