/*
 * Declares the speed button's component, which joins the engine's button and label to the
 * IBattleSpeedView interface. The references are set while the object is built, Awake hooks the
 * button, and Setup supplies what a tap does.
 */
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/battle_menus/IBattleSpeedView.h"

// The HUD's battle speed button: shows the speed and reports each tap.
class BattleSpeedView : public Engine::Component, public IBattleSpeedView {
public:
    // One decimal at all times: 1.5 gives x1.5 and 2 gives x2.0.
    static constexpr const char* kSpeedFormat = "x{:.1f}";

    BattleSpeedView() = default;
    // A copy (of the canvas template) keeps its references and has no click action.
    BattleSpeedView(const BattleSpeedView& other)
        : Component(other),
          _button(other._button),
          _speedText(other._speedText),
          _canvasGroup(other._canvasGroup),
          _speedUpRoot(other._speedUpRoot) {}

    void SetButton(Engine::Button* button) { _button = button; }
    void SetSpeedText(Engine::Text* text) { _speedText = text; }
    void SetCanvasGroup(Engine::CanvasGroup* group) { _canvasGroup = group; }
    void SetSpeedUpRoot(Engine::GameObject* root) { _speedUpRoot = root; }
    Engine::Button* GetButton() const { return _button.Get(); }
    Engine::Text* SpeedText() const { return _speedText.Get(); }

    // Holds one action; a second call replaces the first.
    void Setup(std::function<void()> onClick) override { _onClick = std::move(onClick); }
    void SetSpeed(float speed) override;

    void Awake() override;

private:
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Text> _speedText;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    Engine::Ref<Engine::GameObject> _speedUpRoot;
    // Not copied, because the presenter's action captures that presenter: a copy carrying it would
    // drive the original's model. It stays empty until Setup, and a tap then does nothing.
    std::function<void()> _onClick;
};
