/*
 * Draws the boss challenge window and passes its taps on. Start wires the buttons and hides the
 * window; after that the presenter pushes in levels, key counts and seconds through the setters. A
 * level change starts ShowChallengeAsync, which sets the lock state at once and fills in portrait,
 * level and reward after the sprite load. Each level change cancels the load before it through
 * _cts, so the last chosen level wins. Scene references are looked up through null-checking
 * helpers, so a window with parts left unset still works.
 */
#include "game/boss_challenge/BossChallengeMenuView.h"

#include <fmt/format.h>

#include "engine/async/OperationCanceledException.h"
#include "engine/core/Log.h"
#include "engine/reactive/AddTo.h"
#include "engine/render/Sprite.h"
#include "framework/core/ErrorScreen.h"
#include "game/app/ApplicationManager.h"
#include "game/boss_challenge/BossChallengeMenuModel.h"
#include "game/master/BossChallengeMaster.h"
#include "game/master/EnemyMaster.h"
#include "game/master/MasterManager.h"
#include "game/services/AddressableLoadUtil.h"
#include "game/services/LocalizedText.h"
#include "game/services/StringParseUtility.h"
#include "game/services/UiTextTable.h"

namespace {

// Null until the application manager is initialized, so callers must check it.
const MasterManager* Masters() {
    return ApplicationManager::IsInitialized() ? ApplicationManager::Instance()->MasterManager() : nullptr;
}

// A level whose enemy list gives no boss cannot show one: the player is told, and the window goes on.
void ShowBrokenLevel(int id) {
    Engine::Log::Error(fmt::format("BossChallengeMaster: level {} names no enemy", id));
    BrelFramework::Fw::ErrorScreen::Show(
        "Boss challenge", fmt::format("The data of level {} is damaged. Please update the game.", id), [] {},
        UiTextTable::GetText(UiTextKey::OK));
}

}  // namespace

ButtonView* BossChallengeMenuView::ButtonOf(BossChallengeMenuButtonKind kind) const {
    // A kind beyond the end of the list gives null instead of reading outside it; a negative one
    // turns into a huge index and fails the same test.
    const auto index = static_cast<size_t>(kind);
    return index < _buttons.size() ? _buttons[index].Get() : nullptr;
}

Engine::Text* BossChallengeMenuView::TextOf(BossChallengeMenuTextKind kind) const {
    const auto index = static_cast<size_t>(kind);
    return index < _texts.size() ? _texts[index].Get() : nullptr;
}

void BossChallengeMenuView::SetText(BossChallengeMenuTextKind kind, const std::string& text) {
    if (Engine::Text* label = TextOf(kind)) label->SetText(text);
}

void BossChallengeMenuView::SetObjectActive(Engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void BossChallengeMenuView::SetImageActive(Engine::Image* image, bool active) {
    if (image) image->GetGameObject()->SetActive(active);
}

void BossChallengeMenuView::Awake() {
    // OnDestroy and SetBossChallengeId both test _cts for null, so neither depends on Awake having
    // run.
    _cts = std::make_shared<Engine::CancellationTokenSource>();
}

void BossChallengeMenuView::Start() {
    // Count is the end marker of the enum, so a button kind added before it is wired here without
    // further changes.
    for (int i = 0; i < static_cast<int>(BossChallengeMenuButtonKind::Count); ++i) {
        const auto kind = static_cast<BossChallengeMenuButtonKind>(i);
        ButtonView* view = ButtonOf(kind);
        Engine::Button* button = view ? view->GetButton() : nullptr;
        if (!button) continue;
        // The handler reads _onButton at the time of the tap, so Show can set or replace the
        // callback later; before the first Show a tap does nothing.
        Engine::AddTo(button->OnClickAsObservable().Subscribe([this, kind](const Engine::Unit&) {
            if (_onButton) _onButton(kind);
        }),
                      this);
    }
    const std::string play = UiTextTable::GetText(UiTextKey::Play);
    for (const auto& [kind, label] : {std::pair{BossChallengeMenuButtonKind::Play, kPlayLabel},
                                      std::pair{BossChallengeMenuButtonKind::AdPlay, kAdPlayLabel}}) {
        if (ButtonView* button = ButtonOf(kind)) {
            // Text 0 of a play button is the shared caption and text 1 says what the play costs.
            button->SetButtonText(0, play);
            button->SetButtonText(1, label);
        }
    }
    if (ButtonView* close = ButtonOf(BossChallengeMenuButtonKind::Close))
        close->SetButtonText(UiTextTable::GetText(UiTextKey::Close));
    // The presenter skips the model's initial Hide, so the window has to close itself here.
    Hide();
}

void BossChallengeMenuView::OnDestroy() {
    if (!_cts) return;
    // Stops a portrait load that is still running when the window goes away.
    _cts->Cancel();
    _cts->Dispose();
}

void BossChallengeMenuView::Show(std::function<void(BossChallengeMenuButtonKind)> onButton) {
    _onButton = std::move(onButton);
    GetGameObject()->SetActive(true);
}

void BossChallengeMenuView::Hide() {
    // Just the object is switched off: the callback stays set and a running load goes on.
    GetGameObject()->SetActive(false);
}

void BossChallengeMenuView::SetBossChallengeId(int id, int highestId, BossChallengeArrowMode mode) {
    if (_cts) {
        // Stepping quickly from 3 to 4 to 5 cancels the loads of 3 and 4, so a late portrait
        // cannot replace that of level 5. A cancelled source cannot be used again, hence the new
        // one below.
        _cts->Cancel();
        _cts->Dispose();
    }
    _cts = std::make_shared<Engine::CancellationTokenSource>();
    // The mode switches only the arrow images; the presenter's own range checks limit the steps.
    if (ButtonView* left = ButtonOf(BossChallengeMenuButtonKind::LeftArrow))
        left->SetButtonImageEnabled(mode != BossChallengeArrowMode::RightOnly);
    if (ButtonView* right = ButtonOf(BossChallengeMenuButtonKind::RightArrow))
        right->SetButtonImageEnabled(mode != BossChallengeArrowMode::LeftOnly);
    ShowChallengeAsync(this, id, highestId, _cts->Token()).Forget();
}

// Static, with the view held as a Ref, because the coroutine can outlive the window; self has to
// be tested again after the wait.
Engine::Task<void> BossChallengeMenuView::ShowChallengeAsync(Engine::Ref<BossChallengeMenuView> self, int id,
                                                             int highestId, Engine::CancellationToken ct) {
    // Set before any master data is read, so buttons and mask are right even if the row is
    // missing. With highest level 3, level 4 is open and level 5 is locked.
    const bool isEnableBoss = BossChallengeMenuModel::IsLevelOpen(id, highestId);
    for (const auto kind : {BossChallengeMenuButtonKind::Play, BossChallengeMenuButtonKind::AdPlay})
        if (ButtonView* button = self->ButtonOf(kind)) button->SetInteractable(isEnableBoss);
    self->SetObjectActive(self->_notFoundMask.Get(), !isEnableBoss);

    const MasterManager* masters = Masters();
    const BossChallengeMasterRow* row =
        masters && masters->BossChallengeMaster() ? masters->BossChallengeMaster()->GetRow(id, true) : nullptr;
    if (!row) co_return;
    const std::vector<int> enemies = StringParseUtility::ParseIdCountList(row->Enemies, 5);
    // The first id in the list is taken as the boss, so an empty list has none to show. Level and
    // reward texts are left untouched.
    if (enemies.empty()) {
        ShowBrokenLevel(id);
        co_return;
    }
    const EnemyMasterRow* enemy =
        masters->EnemyMaster() ? masters->EnemyMaster()->GetRow(enemies.front(), true) : nullptr;
    // An asset label of "abc" gives the key "Sprite/abc"; an absent enemy or label gives an empty
    // key, and the load is skipped.
    const std::string key = enemy && !enemy->AssetLabel.empty() ? "Sprite/" + enemy->AssetLabel : std::string();
    // Copied before the wait so that the row pointer is not needed after it.
    const int reward = row->Reward;

    self->SetObjectActive(self->_loadingIcon.Get(), true);
    self->SetImageActive(self->_bossIcon.Get(), false);
    self->SetImageActive(self->_bossIconFoNotFound.Get(), false);
    std::shared_ptr<Engine::Sprite> portrait;
    if (!key.empty()) {
        Engine::Task<std::shared_ptr<Engine::Sprite>> load =
            AddressableLoadUtil::LoadAsync<Engine::Sprite>(key, ct, true);
        try {
            portrait = co_await load;
        } catch (const Engine::OperationCanceledException&) {
            co_return;
        } catch (const std::exception& e) {
            Engine::Log::Error(fmt::format("Boss portrait {}: {}", key, e.what()));
        }
    }
    // A cancel may arrive without an exception, and the window may be gone by now, so both are
    // tested before self is used again.
    if (ct.IsCancellationRequested() || !self) co_return;
    if (portrait) {
        for (Engine::Image* image : {self->_bossIcon.Get(), self->_bossIconFoNotFound.Get()})
            if (image) image->SetSprite(portrait);
    }
    self->SetImageActive(self->_bossIcon.Get(), true);
    // The second portrait is shown only for a locked level.
    self->SetImageActive(self->_bossIconFoNotFound.Get(), !isEnableBoss);
    self->SetObjectActive(self->_loadingIcon.Get(), false);
    self->SetText(BossChallengeMenuTextKind::Level, fmt::format(kLevelFormat, id));
    // The pattern is chosen at run time, so fmt::runtime is needed to pass it. A reward of 20
    // reads "20 tokens".
    self->SetText(BossChallengeMenuTextKind::Reward,
                  fmt::format(fmt::runtime(LocalizedText::Plural(reward, kOneRewardFormat, kRewardFormat)), reward));
}

void BossChallengeMenuView::SetMaxKeyCount(int count) {
    _maxKeyCount = count;
    // Maximum and count arrive separately, so each setter stores its value and rewrites the whole
    // text: maximum 5 first gives "0/5", then 3 keys give "3/5".
    WriteKeys();
}

void BossChallengeMenuView::SetKeyCount(int count) {
    _keyCount = count;
    // The two play buttons take turns: 2 keys show Play, 0 keys show AdPlay.
    if (ButtonView* play = ButtonOf(BossChallengeMenuButtonKind::Play)) play->SetActive(count > 0);
    if (ButtonView* ad = ButtonOf(BossChallengeMenuButtonKind::AdPlay)) ad->SetActive(count == 0);
    WriteKeys();
}

void BossChallengeMenuView::WriteKeys() {
    SetText(BossChallengeMenuTextKind::OwnKey, fmt::format(kKeyFormat, _keyCount, _maxKeyCount));
}

void BossChallengeMenuView::SetRemainingSeconds(int seconds) {
    // Repeated values are dropped, so the text is rebuilt only when the second changes.
    if (seconds == _remainingSeconds) return;
    _remainingSeconds = seconds;
    if (seconds <= 0) {
        SetText(BossChallengeMenuTextKind::RecoveryTime, UiTextTable::GetText(UiTextKey::Max));
        return;
    }
    int hours = 0, minutes = 0, rest = 0;
    // 3725 seconds split into 1, 2 and 5, which reads "Next key 01:02:05".
    StringParseUtility::SplitSeconds(seconds, hours, minutes, rest);
    SetText(BossChallengeMenuTextKind::RecoveryTime, fmt::format(kRecoveryFormat, hours, minutes, rest));
}
