/*
 * Opens the shop's window in one of three layouts and reports either button through one callback.
 * Show stores the callback and sets the parts, then switches the window off for a frame; Start
 * connects the buttons and writes the fixed texts.
 */
#include "game/battle_menus/LevelUpMenuView.h"

#include "engine/async/Async.h"
#include "engine/async/DestroyToken.h"
#include "engine/reactive/AddTo.h"
#include "game/battle_menus/TextSlots.h"
#include "game/services/ButtonView.h"
#include "game/services/UiTextTable.h"

void LevelUpMenuView::Show(std::function<void()> onClose, LevelUpMenuDisplayType type) {
    _onClose = std::move(onClose);
    SetVisible(true);
    // Menu shows the window with its close button, MenuAndStartButton the window with the start
    // button, and StartButtonOnly the start button alone.
    if (Engine::GameObject* root = _windowRoot.Get()) root->SetActive(type != LevelUpMenuDisplayType::StartButtonOnly);
    if (ButtonView* start = _startButton.Get()) start->SetActive(type != LevelUpMenuDisplayType::Menu);
    if (ButtonView* close = _closeButton.Get()) close->SetActive(type == LevelUpMenuDisplayType::Menu);
    // The window's layout settles once it comes back a frame later.
    if (Engine::GameObject* window = _windowObject.Get()) {
        window->SetActive(false);
        // Tied to the view's lifetime, so the wait ends if the view is destroyed first.
        ReactivateWindowAsync(window, Engine::GetCancellationTokenOnDestroy(this)).Forget();
    }
}

Engine::Task<void> LevelUpMenuView::ReactivateWindowAsync(Engine::Ref<Engine::GameObject> window,
                                                          Engine::CancellationToken ct) {
    co_await Engine::Async::NextFrame(ct);
    // Looked up after the wait, as the window may have gone in that frame.
    if (Engine::GameObject* w = window.Get()) w->SetActive(true);
}

void LevelUpMenuView::SetText(LevelUpMenuTextKind kind, const std::string& text) {
    TextSlots::Set(_texts, kind, text);
}

void LevelUpMenuView::Close() {
    // Does not hide the view itself; the callback's owner does that.
    if (_onClose) _onClose();
}

void LevelUpMenuView::Start() {
    for (ButtonView* button : {_startButton.Get(), _closeButton.Get()})
        if (Engine::Button* b = button ? button->GetButton() : nullptr)
            Engine::AddTo(b->OnClickAsObservable().Subscribe([this](const Engine::Unit&) { Close(); }), this);
    SetText(LevelUpMenuTextKind::HeaderTitle, UiTextTable::GetText(UiTextKey::PlayerStatus));
    SetText(LevelUpMenuTextKind::StartButton, UiTextTable::GetText(UiTextKey::StartAutoBattle));
    if (ButtonView* close = _closeButton.Get()) close->SetButtonText(UiTextTable::GetText(UiTextKey::Close));
    // The presenter skips the model's initial Hide, so the view hides itself here.
    SetVisible(false);
}
