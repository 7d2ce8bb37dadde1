#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class Image;
class RectTransform;
class Toggle;
}  // namespace Engine

namespace BrelFramework::Fw {

// Dresses a toggle as a sliding switch: the knob moves to the right when on, to the left when off, and the
// background turns green or light grey.
class IOSStyleToggle : public Engine::Component {
public:
    static constexpr Engine::Color OffColor{0.92f, 0.92f, 0.92f, 1.0f};
    static constexpr Engine::Color OnColor{0.2f, 0.84f, 0.3f, 1.0f};
    static constexpr float SwitchSeconds = 0.36f;

    IOSStyleToggle() = default;
    IOSStyleToggle(const IOSStyleToggle& other);

    // The toggle's listener; it reads the toggle's state rather than its argument.
    void SwitchToggle(bool isOn);

    void Start() override;
    void OnDestroy() override;

    Engine::Ref<Engine::Toggle> _toggle;
    Engine::Ref<Engine::Image> _backgroundImage;
    Engine::Ref<Engine::RectTransform> _handle;

private:
    void Animate(float duration);

    float _knobOffset = 0.0f;
    Engine::Sequence _sequence;
};

}  // namespace BrelFramework::Fw
