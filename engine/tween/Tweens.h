#pragma once

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Engine {

class CanvasGroup;
class Graphic;

// Makes tweens. Each runs from the value its target has when it starts (after its delay) to the given end value
// over `duration` seconds, with the default ease (Easing::kDefault) unless told otherwise. Tweens of a transform,
// a graphic or a canvas group are linked to it (they die with it) and have it as their target. A null target
// gives an empty handle.
class Tweens {
public:
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

    static Tween LocalMove(Transform* t, Vector3 end, float duration);
    static Tween LocalMoveX(Transform* t, float end, float duration);
    static Tween LocalMoveY(Transform* t, float end, float duration);
    static Tween LocalMoveZ(Transform* t, float end, float duration);
    static Tween Move(Transform* t, Vector3 end, float duration);
    static Tween MoveX(Transform* t, float end, float duration);
    static Tween MoveY(Transform* t, float end, float duration);
    static Tween MoveZ(Transform* t, float end, float duration);
    static Tween LocalScale(Transform* t, Vector3 end, float duration);
    static Tween LocalScale(Transform* t, float end, float duration);
    // Euler angles in degrees, each axis the short way round.
    static Tween LocalRotate(Transform* t, Vector3 endEuler, float duration);
    static Tween Rotate(Transform* t, Vector3 endEuler, float duration);
    static Tween AnchorPos(RectTransform* t, Vector2 end, float duration);
    static Tween AnchorPosX(RectTransform* t, float end, float duration);
    static Tween AnchorPosY(RectTransform* t, float end, float duration);
    static Tween AnchorMin(RectTransform* t, Vector2 end, float duration);
    static Tween AnchorMax(RectTransform* t, Vector2 end, float duration);
    static Tween ColorTo(Graphic* g, Color end, float duration);
    static Tween Fade(Graphic* g, float endAlpha, float duration);
    static Tween Fade(CanvasGroup* g, float endAlpha, float duration);
    // Shakes the local position around where it is and comes back there: `vibrato` moves per second, each
    // turning up to `randomness` degrees away from straight back, `strength` scaling each axis, shrinking to
    // nothing when `fadeOut`. Linear between the points unless an ease is set. Uses the engine's Random.
    static Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

    static Sequence CreateSequence();

    // Kills the running tweens whose target is `target` (sequences only by their own target); returns how many.
    static int Kill(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const void* target);
    static int ActiveCount();
};

}  // namespace Engine
