#pragma once

namespace Engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
public:
    // The ease of a tween that is given none.
    static constexpr Ease kDefault = Ease::OutQuad;
    // Eased progress for t in 0..1 (0 at 0 and 1 at 1; back and elastic curves overshoot in between).
    static float Evaluate(Ease ease, float t);
};

}  // namespace Engine
