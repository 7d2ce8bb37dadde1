#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/services/ButtonView.h"

enum class MergeCardListTextKind : int {
    HeaderTitle = 0,
    Button = 1,
};

// The merge list's window: the close button and the layout root of the cards, inside a scroll view.
class MergeCardListView : public Engine::Component {
public:
    MergeCardListView() = default;
    MergeCardListView(const MergeCardListView& other);

    // Scene data; the labels are indexed by MergeCardListTextKind.
    void SetCloseButton(ButtonView* button) { _closeButton = button; }
    void SetCardRoot(Engine::Transform* root) { _cardRoot = root; }
    void SetWindowObject(Engine::GameObject* window) { _windowObject = window; }
    void SetTexts(std::vector<Engine::Ref<Engine::Text>> texts) { _texts = std::move(texts); }
    Engine::Transform* CardRoot() const { return _cardRoot.Get(); }
    Engine::GameObject* WindowObject() const { return _windowObject.Get(); }
    ButtonView* CloseButton() const { return _closeButton.Get(); }

    // The window comes up a frame after the list, once the cards are laid out.
    void Show(std::function<void()> onClose);
    // The cards stay under the card root.
    void Hide();

    void Start() override;

private:
    void SetText(MergeCardListTextKind kind, const std::string& text);

    Engine::Ref<ButtonView> _closeButton;
    Engine::Ref<Engine::Transform> _cardRoot;
    Engine::Ref<Engine::GameObject> _windowObject;
    std::vector<Engine::Ref<Engine::Text>> _texts;
    std::function<void()> _onClose;
};
