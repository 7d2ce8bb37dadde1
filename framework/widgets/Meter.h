#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Image;
}

namespace BrelFramework::Fw {

// Shows a value between 0 and 1 as a needle's place along a bar: the bar's left end at 0, its right end at 1
// (bar and needle sharing a centred origin).
class Meter : public Engine::Component {
public:
    Meter() = default;
    Meter(const Meter& other) = default;

    float Value() const { return _value; }
    // Clamped to 0..1; moves the needle. The needle stays where the scene put it until the first write.
    void SetValue(float value);

    void Awake() override;

    Engine::Ref<Engine::Image> _backgroud;
    Engine::Ref<Engine::Image> _needle;
    float _value = 0.0f;

private:
    float _barWidth = 0.0f;
};

}  // namespace BrelFramework::Fw
