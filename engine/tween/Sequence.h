#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace Engine {

// A timeline of tweens and callbacks, played as one tween. Tweens given to it stop running on their own and take
// their start values when the timeline reaches them. However large a step, everything between the old and the new
// time happens in time order: tweens that end and callbacks that fire in the step do so in the order of their
// times. Sequences loop only by restarting.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start of the latest appended, joined or inserted tween.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);
    Sequence& AppendInterval(float seconds);

private:
    friend class Tweens;
    explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
};

}  // namespace Engine
