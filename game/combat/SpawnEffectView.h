#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// The flash where a called-in enemy appears: it swells and fades on the engine's scaled time, then removes
// itself (nothing else does).
class SpawnEffectView : public Engine::Component {
public:
    static constexpr float Duration = 0.6f;

    SpawnEffectView() = default;
    SpawnEffectView(const SpawnEffectView& other) : Component(other), _image(other._image) {}

    void SetImage(Engine::Image* image) { _image = image; }
    void Update() override;

private:
    Engine::Ref<Engine::Image> _image;
    float elapsed = 0.0f;
};
