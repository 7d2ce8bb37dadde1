#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

// The game's one button widget: an engine button with its image, its labels and an optional disable mask. It
// plays its own click sound; presenters listen to OnClick. Every reference may be missing: the call then does
// nothing.
class ButtonView : public Engine::Component {
public:
    ButtonView() = default;
    ButtonView(const ButtonView& other) = default;

    // Scene data. The label list is addressed by index; label 0 is the main caption.
    void SetButton(Engine::Button* button) { _button = button; }
    void SetButtonImage(Engine::Image* image) { _buttonImage = image; }
    void SetButtonTexts(std::vector<Engine::Ref<Engine::Text>> texts) { _buttonTexts = std::move(texts); }
    void SetDisableMask(Engine::Image* mask) { _disableMask = mask; }
    void SetIsDeny(bool isDeny) { _isDeny = isDeny; }
    Engine::Button* GetButton() const { return _button.Get(); }
    Engine::Image* DisableMask() const { return _disableMask.Get(); }
    bool IsDeny() const { return _isDeny; }

    // The engine button's click; without a button, an event that never fires.
    Engine::UiEvent<>& onClick() { return _button ? _button->OnClick() : _noButtonClick; }
    // Shows the disable mask when false and hides it when true; the engine button's own flag is left alone.
    void SetInteractable(bool interactable);
    void SetButtonImageEnabled(bool enabled);
    void SetButtonText(const std::string& text) { SetButtonText(0, text); }
    void SetButtonText(int index, const std::string& text);
    void SetActive(bool active);

    // Wires itself from its children: the first button, that button's image and every label below it.
    void Reset();

    void Start() override;

private:
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Image> _buttonImage;
    std::vector<Engine::Ref<Engine::Text>> _buttonTexts;
    Engine::Ref<Engine::Image> _disableMask;
    bool _isDeny = false;
    Engine::UiEvent<> _noButtonClick;
};
