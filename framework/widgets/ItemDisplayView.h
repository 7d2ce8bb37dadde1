#pragma once

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiEvent.h"
#include "framework/widgets/SlideSide.h"

namespace Engine {
class GameObject;
}

namespace BrelFramework::Fw {

// One page of a paged screen. It hides itself when first activated (so pages are placed active in the scene),
// is shown at once or slides in and out horizontally, and tells its owner when it is shown for the first time.
class ItemDisplayView : public Engine::Component {
public:
    // Pages slide by 1.1 of their width, so a page ends wholly beside its place with a gap of a tenth.
    static constexpr float kSlideDistance = 1.1f;
    static constexpr float kSlideSeconds = 0.5f;

    ItemDisplayView() = default;
    ItemDisplayView(const ItemDisplayView& other);

    Engine::GameObject* Content() const { return _content.Get(); }

    // True puts the page at local x 0 and activates it; false deactivates it where it is.
    void SetActive(bool active);
    void SlideIn(SlideSide side);
    // Slides out, then deactivates the page 0.5 s of wall-clock time after the call.
    void SlideOut(SlideSide side);

    void Awake() override;
    void Start() override;

    // Raised once, when the page is first shown.
    Engine::UiEvent<ItemDisplayView*> _onStartDisplay;
    Engine::Ref<Engine::GameObject> _content;

private:
    static Engine::Task<void> DeactivateAfterSlideAsync(Engine::Ref<ItemDisplayView> self,
                                                        Engine::CancellationToken token);
    float SideX(SlideSide side) const;
    // Whatever slide is under way stops: a later request decides where the page is and whether it shows.
    void CancelSlide();
    void SetLocalX(float x);

    float _pageWidth = 0.0f;
    Engine::Tween _slide;
    Engine::Routine _slideOut;
};

}  // namespace BrelFramework::Fw
