#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

class Transform;

struct AnimatorStateInfo {
    int shortNameHash = 0;
    // Whole cycles count up: 1.5 is halfway through the second loop, or past the end of a clip that stops.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of the state's clip
    float speed = 1.0f;
    bool loop = false;
    bool IsName(std::string_view name) const;
};

// Plays the states of an AnimatorController on one layer (0) on scaled time, during the frame's animation
// phase. A Play or CrossFade takes effect at the animator's next update; the state entered is shown at its
// start time on that update and moves from the next one. Events of the clip go to the components of the
// animator's object that implement IAnimationEventReceiver. Whenever the animator becomes active it starts its
// default state from the beginning.
class Animator : public Component {
public:
    // "Not given": Play keeps a state that is already current running and starts any other from 0.
    static constexpr float kNoTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    Animator(const Animator& other);

    static int StringToHash(std::string_view name);

    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }
    void SetController(std::shared_ptr<const AnimatorController> controller);
    float Speed() const { return _speed; }
    void SetSpeed(float speed);

    // Layer -1 means the layer that has the state (there is only layer 0). An unknown state is logged and
    // ignored, as is a layer other than -1 and 0.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kNoTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kNoTime);
    // Blends from the pose at the start of the fade into the state over `normalizedTransitionDuration` of the
    // current state's length. The new state is current from the fade's first update.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kNoTime);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateNameHash) const;
    // Empty without a controller.
    const std::string& CurrentStateName() const;

    void OnEnable() override;
    void OnDisable() override;

    // One update of `deltaTime` scaled seconds (the animation system calls it).
    void Advance(float deltaTime);

private:
    friend class AnimationSystem;

    struct Request {
        int state;
        float normalizedTime;
        float fade;  // 0: no blend
    };

    const AnimatorState* Current() const;
    float StateLength(const AnimatorState* state) const;
    void Queue(int state, int layer, float normalizedTime, float fade, std::string_view what);
    void Enter(int state, double time);
    void Restart();
    void CollectEvents(double from, double to, bool includeFrom);
    void Sample();
    Transform* Target(size_t binding);
    void DispatchEvents();

    std::shared_ptr<const AnimatorController> _controller;
    float _speed = 1.0f;

    int _state = -1;
    double _time = 0.0;
    bool _justEntered = false;
    std::optional<Request> _request;
    bool _fading = false;
    float _fadeElapsed = 0.0f;
    float _fadeSeconds = 0.0f;
    std::vector<float> _fadeFrom;
    std::vector<Ref<Transform>, BlockPoolAllocator<Ref<Transform>>> _targets;  // made anew for each copy
    // Pooled: an enemy's first event takes the block an ended enemy's animator gave back.
    std::vector<AnimationEvent, BlockPoolAllocator<AnimationEvent>> _firing;
    int _slot = -1;
};

}  // namespace Engine
