#include "game/cards/MergeCardListView.h"

#include "engine/async/Async.h"
#include "engine/async/DestroyToken.h"
#include "engine/reactive/AddTo.h"
#include "engine/ui/UiEventStream.h"
#include "game/app/UiTextTable.h"

namespace {

Engine::Task<void> ShowWindowNextFrame(Engine::Ref<Engine::GameObject> window, Engine::CancellationToken ct) {
    co_await Engine::Async::NextFrame(ct);
    if (Engine::GameObject* w = window.Get()) w->SetActive(true);
}

}  // namespace

MergeCardListView::MergeCardListView(const MergeCardListView& other)
    : Component(other),
      _closeButton(other._closeButton),
      _cardRoot(other._cardRoot),
      _windowObject(other._windowObject),
      _texts(other._texts) {}

void MergeCardListView::Start() {
    if (ButtonView* close = _closeButton.Get())
        Engine::AddTo(
            Engine::UiEventStream<Engine::Unit>(close, &ButtonView::onClick).Subscribe([this](const Engine::Unit&) {
                if (_onClose) _onClose();
            }),
            this);
    GetGameObject()->SetActive(false);
    SetText(MergeCardListTextKind::HeaderTitle, UiTextTable::GetText(UiTextKey::Merge));
    SetText(MergeCardListTextKind::Button, UiTextTable::GetText(UiTextKey::OK));
}

void MergeCardListView::SetText(MergeCardListTextKind kind, const std::string& text) {
    const auto index = static_cast<size_t>(kind);
    if (index < _texts.size())
        if (Engine::Text* label = _texts[index].Get()) label->SetText(text);
}

void MergeCardListView::Show(std::function<void()> onClose) {
    _onClose = std::move(onClose);
    GetGameObject()->SetActive(true);
    if (Engine::GameObject* window = _windowObject.Get()) window->SetActive(false);
    ShowWindowNextFrame(_windowObject, Engine::GetCancellationTokenOnDestroy(this)).Forget();
}

void MergeCardListView::Hide() {
    GetGameObject()->SetActive(false);
}
