#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/services/ButtonView.h"

enum class ReadCardListTextKind : int {
    HeaderTitle = 0,
    Button = 1,
};

// The deck list's window: a close button and the cards' layout root.
class ReadCardListView : public Engine::Component {
public:
    ReadCardListView() = default;
    ReadCardListView(const ReadCardListView& other);

    // Scene data; the labels are indexed by ReadCardListTextKind.
    void SetCloseButton(ButtonView* button) { _closeButton = button; }
    ButtonView* CloseButton() const { return _closeButton.Get(); }
    void SetCardRoot(Engine::Transform* root) { _cardRoot = root; }
    void SetWindowObject(Engine::GameObject* window) { _windowObject = window; }
    void SetTexts(std::vector<Engine::Ref<Engine::Text>> texts) { _texts = std::move(texts); }
    Engine::Transform* CardRoot() const { return _cardRoot.Get(); }
    Engine::GameObject* WindowObject() const { return _windowObject.Get(); }

    // The window comes up a frame after the list, once the cards are laid out.
    void Show(std::function<void()> onClose);
    void HideAndCardDestroy();

    void Start() override;

private:
    void SetText(ReadCardListTextKind kind, const std::string& text);

    Engine::Ref<ButtonView> _closeButton;
    Engine::Ref<Engine::Transform> _cardRoot;
    Engine::Ref<Engine::GameObject> _windowObject;
    std::vector<Engine::Ref<Engine::Text>> _texts;
    std::function<void()> _onClose;
};
