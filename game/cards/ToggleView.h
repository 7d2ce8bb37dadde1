#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"

// The card detail switch: a knob sliding over a track that turns green when on.
class ToggleView : public Engine::Component {
public:
    static constexpr Engine::Color kOffColor{0.8f, 0.8f, 0.8f, 1.0f};
    static constexpr Engine::Color kOnColor{0.04f, 0.78f, 0.16f, 1.0f};
    static constexpr float kSwitchDuration = 0.3f;

    ToggleView() = default;
    ToggleView(const ToggleView& other);

    // Scene data. The knob rests `edgePos` left (off) or right (on) of the centre.
    void SetButton(Engine::Button* button) { _button = button; }
    void SetBackgroundImage(Engine::Image* image) { _backgroundImage = image; }
    void SetHandleTransform(Engine::RectTransform* handle) { _handleTransform = handle; }
    void SetEdgePos(float edgePos) { _edgePos = edgePos; }
    // Wires the first button among its children.
    void Reset();

    // Without a button, an event that never fires.
    Engine::UiEvent<>& onClick() { return _button ? _button->OnClick() : _noButtonClick; }
    bool IsOn() const { return _isOn; }
    void SwitchToggle(bool on);

    void Start() override;
    void OnDestroy() override;

private:
    // A change while the last one still runs first finishes that one.
    void ApplyState(float duration);

    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Image> _backgroundImage;
    Engine::Ref<Engine::RectTransform> _handleTransform;
    float _edgePos = 0.0f;
    bool _isOn = false;
    Engine::Sequence _sequence;
    Engine::UiEvent<> _noButtonClick;
};
