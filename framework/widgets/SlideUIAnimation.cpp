/*
 * Plays a slide by shifting both anchors equally, which moves the element by a share of its
 * parent's width and keeps its size. Awake finds the rectangle and may call Play, which picks
 * start and target anchors and runs two tweens of equal length.
 */
#include "framework/widgets/SlideUIAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"

namespace BrelFramework::Fw {

void SlideUIAnimation::Awake() {
    _rectTransform = GetRectTransform();
    if (!_rectTransform) {
        Engine::Log::Error("SlideUIAnimation needs a layout rectangle on its object", this);
        return;
    }
    if (PlayOnAwake) Play(Type);
}

void SlideUIAnimation::Play(SlideDirection direction) {
    Engine::RectTransform* rt = _rectTransform.Get();
    if (!rt) return;
    const Engine::Vector2 min = rt->AnchorMin();
    const Engine::Vector2 max = rt->AnchorMax();
    const Engine::Vector2 right{kSlideOffset, 0.0f};
    Engine::Vector2 minTarget = min;
    Engine::Vector2 maxTarget = max;
    switch (direction) {
        case SlideDirection::RightIn:
            // An entrance jumps outside first and returns to the anchors read above: 0 to 1
            // becomes 1.1 to 2.1, then slides back.
            rt->SetAnchorMin(min + right);
            rt->SetAnchorMax(max + right);
            break;
        case SlideDirection::LeftIn:
            rt->SetAnchorMin(min - right);
            rt->SetAnchorMax(max - right);
            break;
        case SlideDirection::RightOut:
            minTarget = min + right;
            maxTarget = max + right;
            break;
        case SlideDirection::LeftOut:
            minTarget = min - right;
            maxTarget = max - right;
            break;
        // An unknown direction starts no tween, so OnAnimationFinish isn't raised.
        default:
            return;
    }
    Engine::Tweens::AnchorMin(rt, minTarget, DurationTime);
    Engine::Ref<SlideUIAnimation> self = this;
    // One of the two tweens carries the callback, so the event fires once per slide.
    Engine::Tweens::AnchorMax(rt, maxTarget, DurationTime).OnComplete([self] {
        if (SlideUIAnimation* s = self.Get()) s->OnAnimationFinish.Invoke();
    });
}

}  // namespace BrelFramework::Fw
