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

enum class UiTextKey : int;

// What every card list's window has: a close button, the cards' layout root and a header over a button caption.
// Each list names its two texts.
class CardListWindowView : public Engine::Component {
public:
    // Scene data; the labels are indexed header first, then the button's caption.
    void SetCloseButton(ButtonView* button) { _closeButton = button; }
    ButtonView* CloseButton() const { return _closeButton.Get(); }
    void SetCardRoot(Engine::Transform* root) { _cardRoot = root; }
    void SetWindowObject(Engine::GameObject* window) { _windowObject = window; }
    void SetTexts(std::vector<Engine::Ref<Engine::Text>> texts) { _texts = std::move(texts); }
    Engine::Transform* CardRoot() const { return _cardRoot.Get(); }
    Engine::GameObject* WindowObject() const { return _windowObject.Get(); }

    // The window comes up a frame after the list, once the cards are laid out.
    void Show(std::function<void()> onClose);

    void Start() override;

protected:
    CardListWindowView(UiTextKey headerKey, UiTextKey buttonKey);
    // A copy waits for its own Show before it closes anything.
    CardListWindowView(const CardListWindowView& other);

private:
    void SetText(size_t index, const std::string& text);

    UiTextKey _headerKey;
    UiTextKey _buttonKey;
    Engine::Ref<ButtonView> _closeButton;
    Engine::Ref<Engine::Transform> _cardRoot;
    Engine::Ref<Engine::GameObject> _windowObject;
    std::vector<Engine::Ref<Engine::Text>> _texts;
    std::function<void()> _onClose;
};
