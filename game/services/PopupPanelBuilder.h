#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

// The popups' look: a centred panel over a dim that takes every touch, its title on a darker band, popping in
// whenever it is shown.
struct PopupPanel {
    Engine::GameObject* root = nullptr;  // stretched over the parent; the popup's view lives here
    Engine::RectTransform* panel = nullptr;
    Engine::RectTransform* body = nullptr;  // the panel below the title band
    Engine::Text* title = nullptr;
};

class PopupPanelBuilder {
public:
    static constexpr float kPanelWidth = 960.0f;
    static constexpr float kTitleBandHeight = 150.0f;
    static constexpr Engine::Vector2 kButtonSize{380.0f, 130.0f};

    // A popup's holder, stretched over `parent`, or a template without one; its scope lives here.
    static Engine::RectTransform* BuildHolder(const char* name, Engine::Transform* parent);
    static PopupPanel Build(const char* name, Engine::Transform* parent, float panelHeight);
    // A full-width band across the middle of the screen, for a banner with one header and no buttons.
    static PopupPanel BuildBanner(const char* name, Engine::Transform* parent, float bandHeight);
};

// Scales its target from 0.85 to 1 each time it is enabled. Unscaled, so it plays while the game is paused. Until
// it has ended the popup's group takes no press: a tap meant for what was there before lands on nothing.
class PopupScaleIn : public Engine::Component {
public:
    static constexpr float kStartScale = 0.85f;
    static constexpr float kSeconds = 0.2f;

    PopupScaleIn() = default;
    PopupScaleIn(const PopupScaleIn& other) : Component(other), _target(other._target), _group(other._group) {}

    void SetTarget(Engine::Transform* target) { _target = target; }
    // The group over the popup's buttons (the dim still takes every touch meanwhile).
    void SetGroup(Engine::CanvasGroup* group) { _group = group; }
    bool IsOpening() const { return _tween.IsActive() && !_tween.IsComplete(); }
    void OnEnable() override;

private:
    void SetInteractable(bool interactable);

    Engine::Ref<Engine::Transform> _target;
    Engine::Ref<Engine::CanvasGroup> _group;
    Engine::Tween _tween;
};
