#include "game/cards/ReadCardListView.h"

#include "engine/async/Async.h"
#include "engine/async/DestroyToken.h"
#include "engine/core/Object.h"
#include "engine/reactive/AddTo.h"
#include "engine/ui/UiEventStream.h"
#include "game/app/UiTextTable.h"

namespace {

Engine::Task<void> ShowWindowNextFrame(Engine::Ref<Engine::GameObject> window, Engine::CancellationToken ct) {
    co_await Engine::Async::NextFrame(ct);
    if (Engine::GameObject* w = window.Get()) w->SetActive(true);
}

}  // namespace

ReadCardListView::ReadCardListView(const ReadCardListView& other)
    : Component(other),
      _closeButton(other._closeButton),
      _cardRoot(other._cardRoot),
      _windowObject(other._windowObject),
      _texts(other._texts) {}

void ReadCardListView::Start() {
    if (ButtonView* close = _closeButton.Get())
        Engine::AddTo(
            Engine::UiEventStream<Engine::Unit>(close, &ButtonView::onClick).Subscribe([this](const Engine::Unit&) {
                if (_onClose) _onClose();
            }),
            this);
    GetGameObject()->SetActive(false);
    SetText(ReadCardListTextKind::HeaderTitle, UiTextTable::GetText(UiTextKey::CardList));
    SetText(ReadCardListTextKind::Button, UiTextTable::GetText(UiTextKey::Close));
}

void ReadCardListView::SetText(ReadCardListTextKind kind, const std::string& text) {
    const auto index = static_cast<size_t>(kind);
    if (index < _texts.size())
        if (Engine::Text* label = _texts[index].Get()) label->SetText(text);
}

void ReadCardListView::Show(std::function<void()> onClose) {
    _onClose = std::move(onClose);
    GetGameObject()->SetActive(true);
    if (Engine::GameObject* window = _windowObject.Get()) window->SetActive(false);
    ShowWindowNextFrame(_windowObject, Engine::GetCancellationTokenOnDestroy(this)).Forget();
}

void ReadCardListView::HideAndCardDestroy() {
    GetGameObject()->SetActive(false);
    Engine::Transform* root = _cardRoot.Get();
    if (!root) return;
    for (int i = 0; i < root->ChildCount(); ++i) Engine::Object::Destroy(root->GetChild(i)->GetGameObject());
}
