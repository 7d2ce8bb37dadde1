/*
 * Shows the window, its count and its two buttons, and passes clicks to callbacks handed in by
 * Show. Start and Show may come in either order: the click handlers read the callbacks when
 * clicked, and the shown flag keeps Start from hiding a window that is already up.
 */
#include "game/battle_menus/CarryOverView.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/reactive/AddTo.h"
#include "engine/ui/UiEventStream.h"
#include "game/services/UiTextTable.h"

// Copies the scene references alone. The callbacks, counts and shown flag keep their defaults, so
// a copy starts hidden and does not call the original's handlers.
CarryOverView::CarryOverView(const CarryOverView& other)
    : Component(other),
      _restartButton(other._restartButton),
      _keepAdButton(other._keepAdButton),
      _cardRoot(other._cardRoot),
      _texts(other._texts) {}

Engine::Text* CarryOverView::TextOf(CarryOverTextKind kind) const {
    // A negative kind turns into a huge index, so the one bound check covers both ends.
    const auto i = static_cast<size_t>(kind);
    return i < _texts.size() ? _texts[i].Get() : nullptr;
}

void CarryOverView::Start() {
    if (ButtonView* restart = _restartButton.Get()) {
        Engine::AddTo(
            Engine::UiEventStream<Engine::Unit>(restart, &ButtonView::onClick).Subscribe([this](const Engine::Unit&) {
                if (_onRestart) _onRestart();
            }),
            this);
        // Until the presenter gives the first count.
        if (!_shown) restart->SetInteractable(false);
    }
    if (ButtonView* keepAd = _keepAdButton.Get())
        Engine::AddTo(
            Engine::UiEventStream<Engine::Unit>(keepAd, &ButtonView::onClick).Subscribe([this](const Engine::Unit&) {
                if (_onKeepAd) _onKeepAd();
            }),
            this);
    if (!_shown) GetGameObject()->SetActive(false);
    SetText(CarryOverTextKind::HeaderTitle, UiTextTable::GetText(UiTextKey::CarryOver));
    SetText(CarryOverTextKind::Button, UiTextTable::GetText(UiTextKey::Restart));
}

void CarryOverView::Show(std::function<void()> onRestart, std::function<void()> onKeepAd) {
    // Replaces the callbacks of an earlier Show; the click subscriptions made in Start stay as
    // they are.
    _onRestart = std::move(onRestart);
    _onKeepAd = std::move(onKeepAd);
    _shown = true;
    GetGameObject()->SetActive(true);
}

void CarryOverView::SetVisible(bool visible) {
    _shown = visible;
    GetGameObject()->SetActive(visible);
}

// With 2 of 3 chosen the text reads "2 / 3" and the restart is off; at 3 of 3 it turns on.
void CarryOverView::SetCount(int selected, int max) {
    _selectedCount = selected;
    _maxCount = max;
    SetText(CarryOverTextKind::KeepCount, fmt::format(kKeepCountFormat, selected, max));
    if (ButtonView* restart = _restartButton.Get()) restart->SetInteractable(selected == max);
}

void CarryOverView::HideKeepAdButton() {
    if (ButtonView* keepAd = _keepAdButton.Get()) keepAd->SetActive(false);
}

void CarryOverView::SetText(CarryOverTextKind kind, const std::string& text) {
    if (Engine::Text* t = TextOf(kind)) t->SetText(text);
}
