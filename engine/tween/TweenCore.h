#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace Engine {

enum class LoopType { Restart, Yoyo };
// Auto tweens advance each frame in FramePhase::Tween; manual ones only through Tween::ManualUpdate.
enum class UpdateType { Auto, Manual };

// The state of one tween or sequence. Code holds it through Tween handles; the tween manager holds the running
// top-level ones. A tween does nothing until its first update: then it waits out its delay, takes its start value
// and runs. Once killed (by Kill, by completing with auto-kill on, or by its linked object's destruction) it never
// runs again; handles to it stay valid and report it inactive.
class TweenCore {
public:
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Total length with the delay and every loop (infinite for endless loops).
    float TotalDuration() const;
    // Advances by a frame's delta (scaled or unscaled, as the tween asks).
    void Advance(float deltaTime, float unscaledDeltaTime);
    // Moves to a time since the tween began (delay included), applying values and firing callbacks crossed.
    void Goto(double time);
    void Complete();
    void Kill(bool complete);
    // Back to time 0 with the start values shown (a looping sequence restarting its children).
    void RestartAt0();

    bool IsKilled() const { return _killed; }
    bool IsCompleted() const { return _completed; }
    bool IsStarted() const { return _started; }
    float Elapsed() const { return static_cast<float>(_time); }
    bool LinkDead() const { return _link && !_link->object; }

    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Easing::kDefault;
    UpdateType updateType = UpdateType::Auto;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    // Killed when it is found dead; Tweens::Kill(target) finds the tweens of a target.
    const void* target = nullptr;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    bool inSequence = false;

    void SetLink(const Object* object);
    // Called once when the tween ends: with true when it completes, false when it is killed before that.
    void AddEndListener(std::function<void(bool completed)> listener);

protected:
    TweenCore() = default;

    // Takes the start values (once, when the delay has passed).
    virtual void Startup() {}
    // Shows the tween at `fraction` (0..1) of loop `loop`; a sequence renders its children up to that time.
    virtual void Render(float fraction, int loop) = 0;
    virtual void OnKilled() {}

    static void Fire(const std::function<void()>& fn, const char* what);

private:
    double _time = 0.0;  // double: a second of 1/60 s float steps adds up to a full second
    bool _started = false;
    bool _completed = false;
    bool _killed = false;
    std::shared_ptr<LifeBlock> _link;
    std::vector<std::function<void(bool)>> _endListeners;

    void NotifyEnd(bool completed);
};

}  // namespace Engine
