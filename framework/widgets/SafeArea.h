#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Screen.h"

namespace Engine {
class RectTransform;
}

namespace BrelFramework::Fw {

// Fits its rectangle's anchors to the part of the screen reported as safe, and fits again when the screen's
// orientation or resolution changes (seen at the end of the frame).
class SafeArea : public Engine::Component {
public:
    SafeArea() = default;
    SafeArea(const SafeArea& other) : Component(other) {}

    void Start() override;
    void LateUpdate() override;

private:
    // False (nothing fitted) for a screen with no area, as a minimised window reports.
    bool Fit();
    void Remember();

    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::ScreenOrientation _orientation = Engine::ScreenOrientation::Portrait;
    float _screenWidth = 0.0f;
    float _screenHeight = 0.0f;
};

}  // namespace BrelFramework::Fw
