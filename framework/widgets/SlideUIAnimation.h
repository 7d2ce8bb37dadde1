#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "framework/widgets/SlideDirection.h"

namespace Engine {
class RectTransform;
}

namespace BrelFramework::Fw {

// Slides its element once, horizontally, by its anchors: into its parent's area from a side, or out of it, when
// the element is first activated with PlayOnAwake set.
class SlideUIAnimation : public Engine::Component {
public:
    // In anchor units: 110 % of the parent's width, so the element lies wholly outside at the far end.
    static constexpr float kSlideOffset = 1.1f;

    SlideUIAnimation() = default;
    SlideUIAnimation(const SlideUIAnimation& other) = default;

    void Awake() override;

    bool PlayOnAwake = false;
    SlideDirection Type = SlideDirection::RightIn;
    float DurationTime = 1.0f;
    Engine::UiEvent<> OnAnimationFinish;

private:
    void Play(SlideDirection direction);

    Engine::Ref<Engine::RectTransform> _rectTransform;
};

}  // namespace BrelFramework::Fw
