/*
 * Brings a card list up in two steps: Show stores the close callback and activates the list with
 * its inner window hidden, then a detached task activates the window on the next frame. Start
 * connects the close button, hides the list and fills the two labels. Pressing close runs the
 * stored callback and does nothing else here.
 */
#include "game/cards/CardListWindowView.h"

#include "engine/async/Async.h"
#include "engine/async/DestroyToken.h"
#include "engine/reactive/AddTo.h"
#include "engine/ui/UiEventStream.h"
#include "game/services/UiTextTable.h"

namespace {

Engine::Task<void> ShowWindowNextFrame(Engine::Ref<Engine::GameObject> window, Engine::CancellationToken ct) {
    co_await Engine::Async::NextFrame(ct);
    if (Engine::GameObject* w = window.Get()) w->SetActive(true);
}

}  // namespace

CardListWindowView::CardListWindowView(UiTextKey headerKey, UiTextKey buttonKey)
    : _headerKey(headerKey), _buttonKey(buttonKey) {}

CardListWindowView::CardListWindowView(const CardListWindowView& other)
    : Component(other),
      _headerKey(other._headerKey),
      _buttonKey(other._buttonKey),
      _closeButton(other._closeButton),
      _cardRoot(other._cardRoot),
      _windowObject(other._windowObject),
      _texts(other._texts) {}

void CardListWindowView::Start() {
    if (ButtonView* close = _closeButton.Get())
        Engine::AddTo(
            Engine::UiEventStream<Engine::Unit>(close, &ButtonView::onClick).Subscribe([this](const Engine::Unit&) {
                // Read at press time, so the callback of the latest Show runs, and a press before
                // the first Show does nothing.
                if (_onClose) _onClose();
            }),
            this);
    GetGameObject()->SetActive(false);
    SetText(0, UiTextTable::GetText(_headerKey));
    SetText(1, UiTextTable::GetText(_buttonKey));
}

void CardListWindowView::SetText(size_t index, const std::string& text) {
    if (index < _texts.size())
        if (Engine::Text* label = _texts[index].Get()) label->SetText(text);
}

void CardListWindowView::Show(std::function<void()> onClose) {
    _onClose = std::move(onClose);
    GetGameObject()->SetActive(true);
    if (Engine::GameObject* window = _windowObject.Get()) window->SetActive(false);
    // The token ends the wait if this view is destroyed before the next frame.
    ShowWindowNextFrame(_windowObject, Engine::GetCancellationTokenOnDestroy(this)).Forget();
}
