/*
 * Plays one controller state at a time and writes its clip's curves onto transforms and
 * components. Play and CrossFade only store a request, and a later one replaces an earlier one.
 * Advance takes the request up, moves the time, gathers the clip events that were passed, follows
 * the state's successor at its end, then applies the pose and last sends the events, so handlers
 * see the pose of their own update. The curve targets and the fade's start values are indexed by
 * the current clip's bindings, so both belong to the current state and must be rebuilt when it
 * changes.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/ComponentMessage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/ScratchList.h"

namespace Engine {

namespace {

// Picks the curves a fade can blend: plain numbers that Read can fetch from the transform. Setter
// curves and Active take the new state's value in full from the fade's first update.
bool IsTransformProperty(const AnimationClip::Binding& b) {
    return !b.setter && !b.colorSetter && b.property != AnimatedProperty::Active;
}

// Must choose the same source as Write for each property, including the fallback of anchored
// position to local position on a transform that is not a rect; otherwise a fade would start from
// a value the curve does not control.
float Read(const Transform& t, AnimatedProperty p) {
    switch (p) {
        case AnimatedProperty::LocalPositionX:
            return t.LocalPosition().x;
        case AnimatedProperty::LocalPositionY:
            return t.LocalPosition().y;
        case AnimatedProperty::LocalPositionZ:
            return t.LocalPosition().z;
        case AnimatedProperty::AnchoredPositionX:
            return t.IsRect() ? static_cast<const RectTransform&>(t).AnchoredPosition().x : t.LocalPosition().x;
        case AnimatedProperty::AnchoredPositionY:
            return t.IsRect() ? static_cast<const RectTransform&>(t).AnchoredPosition().y : t.LocalPosition().y;
        case AnimatedProperty::LocalScaleX:
            return t.LocalScale().x;
        case AnimatedProperty::LocalScaleY:
            return t.LocalScale().y;
        case AnimatedProperty::LocalScaleZ:
            return t.LocalScale().z;
        case AnimatedProperty::LocalEulerX:
            return t.LocalEulerAngles().x;
        case AnimatedProperty::LocalEulerY:
            return t.LocalEulerAngles().y;
        case AnimatedProperty::LocalEulerZ:
            return t.LocalEulerAngles().z;
        case AnimatedProperty::Active:
            return t.GetGameObject()->ActiveSelf() ? 1.0f : 0.0f;
    }
    return 0.0f;
}

// Changes one component and puts the others back as they are now, so separate x, y and z curves on
// one vector add up instead of overwriting each other.
void Write(Transform& t, AnimatedProperty p, float v) {
    auto axis = [](Vector3 vec, int i, float value) {
        (i == 0 ? vec.x : i == 1 ? vec.y : vec.z) = value;
        return vec;
    };
    switch (p) {
        case AnimatedProperty::LocalPositionX:
        case AnimatedProperty::LocalPositionY:
        case AnimatedProperty::LocalPositionZ:
            // The axis number is the distance from the X enumerator, so X, Y and Z must stay next
            // to each other in AnimatedProperty: LocalPositionZ gives 2, which selects z.
            t.SetLocalPosition(
                axis(t.LocalPosition(), static_cast<int>(p) - static_cast<int>(AnimatedProperty::LocalPositionX), v));
            break;
        case AnimatedProperty::AnchoredPositionX:
        case AnimatedProperty::AnchoredPositionY:
            if (t.IsRect()) {
                auto& rect = static_cast<RectTransform&>(t);
                Vector2 a = rect.AnchoredPosition();
                (p == AnimatedProperty::AnchoredPositionX ? a.x : a.y) = v;
                rect.SetAnchoredPosition(a);
            } else {
                t.SetLocalPosition(axis(t.LocalPosition(), p == AnimatedProperty::AnchoredPositionX ? 0 : 1, v));
            }
            break;
        case AnimatedProperty::LocalScaleX:
        case AnimatedProperty::LocalScaleY:
        case AnimatedProperty::LocalScaleZ:
            t.SetLocalScale(
                axis(t.LocalScale(), static_cast<int>(p) - static_cast<int>(AnimatedProperty::LocalScaleX), v));
            break;
        case AnimatedProperty::LocalEulerX:
        case AnimatedProperty::LocalEulerY:
        case AnimatedProperty::LocalEulerZ:
            t.SetLocalEulerAngles(
                axis(t.LocalEulerAngles(), static_cast<int>(p) - static_cast<int>(AnimatedProperty::LocalEulerX), v));
            break;
        case AnimatedProperty::Active:
            t.GetGameObject()->SetActive(v >= 0.5f);
            break;
    }
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
    return Animator::StringToHash(name) == shortNameHash;
}

// Play state, request, targets and slot are left at their defaults. A copied slot would make
// AnimationSystem take the new animator for one already in its list and never add it.
Animator::Animator(const Animator& other) : Component(other), _controller(other._controller), _speed(other._speed) {}

int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) {
        // Without the cast, a char above 127 could be sign-extended and hash differently where
        // char is signed. The final hash may be negative, so its sign says nothing about whether a
        // state exists.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Starts over even when given the controller it already has. The restart also drops the pending
// request, whose state index was looked up in the old controller.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    Restart();
}

// Zero pauses the animator and a negative speed plays backwards; an infinite or NaN speed would
// spoil the time for good, so it becomes a pause.
void Animator::SetSpeed(float speed) {
    _speed = std::isfinite(speed) ? speed : 0.0f;
}

const AnimatorState* Animator::Current() const {
    return _controller ? _controller->GetState(_state) : nullptr;
}

// A state without a clip counts as one second long, which gives normalized times and fades a unit
// to work with.
float Animator::StateLength(const AnimatorState* state) const {
    return state && state->clip ? state->clip->Length() : 1.0f;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const int state = _controller ? _controller->FindState(stateName) : -1;
    Queue(state, layer, normalizedTime, 0.0f, stateName);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    const int state = _controller ? _controller->FindStateByHash(stateNameHash) : -1;
    Queue(state, layer, normalizedTime, 0.0f, "hash " + std::to_string(stateNameHash));
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    const int state = _controller ? _controller->FindState(stateName) : -1;
    // A negative or non-finite duration becomes 0, which Advance treats exactly like Play.
    const float fade =
        std::isfinite(normalizedTransitionDuration) ? std::max(0.0f, normalizedTransitionDuration) : 0.0f;
    Queue(state, layer, normalizedTimeOffset, fade, stateName);
}

// A rejected call leaves an earlier valid request in place.
void Animator::Queue(int state, int layer, float normalizedTime, float fade, std::string_view what) {
    if (layer != -1 && layer != 0) {
        Log::Error("Animator: there is no layer " + std::to_string(layer), this);
        return;
    }
    if (!_controller) {
        Log::Warning("Animator: no controller to play '" + std::string(what) + "'", this);
        return;
    }
    if (state < 0) {
        Log::Warning("Animator: state '" + std::string(what) + "' could not be found", this);
        return;
    }
    // Tests for NaN only, because kNoTime is minus infinity and has to reach Advance unchanged.
    if (std::isnan(normalizedTime)) normalizedTime = 0.0f;
    _request = Request{state, normalizedTime, fade};
}

// Layer -1 is an error here, unlike in Play. The result describes the state as of the last update,
// so a request still waiting does not show.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer != 0) {
        Log::Error("Animator: there is no layer " + std::to_string(layer), this);
        return info;
    }
    const AnimatorState* state = Current();
    if (!state) return info;
    info.shortNameHash = state->nameHash;
    info.length = StateLength(state);
    // For example, 0.75 seconds into a 0.5 second clip gives 1.5.
    info.normalizedTime = static_cast<float>(_time / info.length);
    info.speed = state->speed;
    info.loop = state->clip && state->clip->IsLooping();
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return layer == 0 && _fading;
}

bool Animator::HasState(int layer, int stateNameHash) const {
    return layer == 0 && _controller && _controller->FindStateByHash(stateNameHash) >= 0;
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    const AnimatorState* state = Current();
    return state ? state->name : none;
}

// Runs on every enable, so a Play made while the animator was disabled is lost unless it is
// repeated afterwards.
void Animator::Restart() {
    _request.reset();
    _fading = false;
    _state = -1;
    if (_controller && _controller->DefaultState() >= 0) Enter(_controller->DefaultState(), 0.0);
}

void Animator::OnEnable() {
    Restart();
    AnimationSystem::Get().AddAnimator(this);
}

void Animator::OnDisable() {
    AnimationSystem::Get().RemoveAnimator(this);
}

void Animator::Enter(int state, double time) {
    _state = state;
    _time = time;
    _justEntered = true;
    // Two clips may have equally many bindings, and then the size check in Target would not notice
    // that the cached transforms belong to the old clip.
    _targets.clear();
}

void Animator::Advance(float deltaTime) {
    const std::shared_ptr<const AnimatorController> controller = _controller;  // held: a handler may replace it
    const AnimatorState* state = Current();
    if (!state) return;
    _firing.clear();

    if (_request) {
        const Request r = *_request;
        _request.reset();
        // Lets a caller ask for the running state every frame without restarting it. Passing a
        // time of 0 does restart it.
        const bool keepRunning = r.normalizedTime == kNoTime && r.state == _state && r.fade <= 0.0f;
        if (!keepRunning) {
            if (r.fade > 0.0f) {
                // The pose at the start of the fade is what the new state blends out of.
                const AnimatorState* next = _controller->GetState(r.state);
                // Measured against the state being left, so this comes before Enter: 0.25 of a 2
                // second state fades for 0.5 seconds. A zero length means no fade, which also
                // keeps Sample from dividing by zero.
                _fadeSeconds = r.fade * StateLength(state);
                _fadeElapsed = 0.0f;
                _fading = _fadeSeconds > 0.0f;
                Enter(r.state, 0.0);
                _fadeFrom.assign(next->clip ? next->clip->Bindings().size() : 0, 0.0f);
                // Target looks up the new clip's bindings, so Enter has to come first. The
                // transforms still hold the last pose written, so a fade that interrupts another
                // starts from the blended pose. Missing targets keep 0 and are skipped in Sample
                // too.
                for (size_t i = 0; i < _fadeFrom.size(); ++i)
                    if (Transform* t = Target(i)) _fadeFrom[i] = Read(*t, next->clip->Bindings()[i].property);
            } else {
                _fading = false;
                Enter(r.state, 0.0);
            }
            const float start = r.normalizedTime == kNoTime ? 0.0f : r.normalizedTime;
            _time = static_cast<double>(start) * StateLength(Current());
            state = Current();
        }
    }

    if (_justEntered) {
        _justEntered = false;
        // The time stands still on this update, and an event exactly at the start would fall
        // outside the usual range, so the start is included once.
        CollectEvents(_time, _time, true);
    } else {
        const double from = _time;
        _time += static_cast<double>(deltaTime) * _speed * state->speed;
        // A looping clip may run below zero, since Sample wraps it; any other state stops at its
        // beginning.
        if (_time < 0.0 && !(state->clip && state->clip->IsLooping())) _time = 0.0;
        CollectEvents(from, _time, false);
        if (_fading) {
            // Uses the size of the animator's speed, so a fade also completes during backward
            // playback and waits while paused. The state's own speed does not affect it.
            _fadeElapsed += deltaTime * std::fabs(_speed);
            if (_fadeElapsed >= _fadeSeconds) _fading = false;
        }
        // The old state's events are already gathered here. A 0.5 second attack stepping from 0.49
        // to 0.52 fires its events up to 0.5, then the next state starts at 0 and the extra 0.02
        // is dropped.
        const bool ends = state->clip && !state->clip->IsLooping() && _time >= StateLength(state);
        if (ends && !state->next.empty()) {
            const int next = _controller->FindState(state->next);
            if (next >= 0) {
                Enter(next, 0.0);
                // This update already counts as the new state's entry, so its events at 0 are
                // gathered now and it moves on the next update.
                _justEntered = false;
                _fading = false;
                CollectEvents(0.0, 0.0, true);
            }
        }
    }
    Sample();
    DispatchEvents();
}

// Covers the times after `from` up to and including `to`, so an event on the border of two updates
// fires once. Backward movement fires nothing.
void Animator::CollectEvents(double from, double to, bool includeFrom) {
    const AnimatorState* state = Current();
    if (!state || !state->clip || to < from) return;
    const AnimationClip& clip = *state->clip;
    const double length = clip.Length();
    auto passes = [&](double at) { return (includeFrom ? at >= from : at > from) && at <= to; };
    if (!clip.IsLooping()) {
        // An event placed beyond the clip's end is moved to the end, or it could never fire.
        for (const AnimationEvent& e : clip.Events())
            if (passes(std::min<double>(e.time, length))) _firing.push_back(e);
        return;
    }
    // A fast animator may pass several loops in one update; a hundred is more than any frame needs.
    double first = std::floor(from / length);
    const double last = std::floor(to / length);
    if (last - first > 100.0) first = last - 100.0;
    // Each event is tried once per loop. With length 1 and a step from 0.9 to 2.1, an event at 0.5
    // is tried at 0.5, 1.5 and 2.5 and fires once, at 1.5.
    for (double k = first; k <= last; k += 1.0)
        for (const AnimationEvent& e : clip.Events())
            if (passes(k * length + std::min<double>(e.time, length))) _firing.push_back(e);
}

// Finds each transform on first use and keeps it until the state changes. A path that finds
// nothing, or a target that has gone, is searched for again on each call.
Transform* Animator::Target(size_t binding) {
    const AnimatorState* state = Current();
    if (!state || !state->clip) return nullptr;
    const auto& bindings = state->clip->Bindings();
    if (_targets.size() != bindings.size()) _targets.assign(bindings.size(), Ref<Transform>());
    Ref<Transform>& target = _targets[binding];
    if (!target) {
        const std::string& path = bindings[binding].path;
        Transform* own = GetTransform();
        target = path.empty() ? own : own->Find(path);
    }
    return target.Get();
}

void Animator::Sample() {
    const AnimatorState* state = Current();
    if (!state || !state->clip) return;
    const std::shared_ptr<const AnimationClip> clip = state->clip;  // a setter may change the controller
    const double length = clip->Length();
    double local = clip->IsLooping() ? std::fmod(_time, length) : std::clamp(_time, 0.0, length);
    // fmod keeps the sign: at -0.25 in a 1 second loop the pose is taken from 0.75.
    if (local < 0.0) local += length;
    const float t = static_cast<float>(local);
    const float weight = _fading ? Mathf::Clamp01(_fadeElapsed / _fadeSeconds) : 1.0f;
    const auto& bindings = clip->Bindings();
    const std::shared_ptr<LifeBlock> self = LifeHandle();
    for (size_t i = 0; i < bindings.size(); ++i) {
        Transform* target = Target(i);
        if (!target) continue;
        const AnimationClip::Binding& b = bindings[i];
        // Caught per curve, so one failing setter does not keep the remaining curves from being
        // applied.
        try {
            if (b.colorSetter) {
                b.colorSetter(*target->GetGameObject(), AnimationClip::Evaluate(b.colorKeys, t));
            } else if (b.setter) {
                b.setter(*target->GetGameObject(), AnimationClip::Evaluate(b.keys, t));
            } else if (b.property == AnimatedProperty::Active) {
                Write(*target, b.property, AnimationClip::EvaluateStep(b.keys, t));
            } else {
                float v = AnimationClip::Evaluate(b.keys, t);
                // With a start value of 2 and a curve value of 6, a weight of 0.25 writes 3.
                if (weight < 1.0f && i < _fadeFrom.size() && IsTransformProperty(b))
                    v = Mathf::LerpUnclamped(_fadeFrom[i], v, weight);
                Write(*target, b.property, v);
            }
        } catch (const std::exception& e) {
            Log::Error(std::string("Animator: a curve's setter failed: ") + e.what(), this);
        }
        // A curve may switch off the animator's own object, or a setter may destroy it.
        if (!self->object || !IsActiveAndEnabled() || Current() != state) return;
    }
}

void Animator::DispatchEvents() {
    if (_firing.empty()) return;
    // Swapped into kept memory (the animator gets that memory in their place): an enemy's animation events
    // through a fight ask the heap for nothing, and a handler may make an animator fire again.
    ScratchList<std::vector<AnimationEvent, BlockPoolAllocator<AnimationEvent>>> scratch;
    auto& events = scratch.Get();
    events.swap(_firing);
    const std::shared_ptr<LifeBlock> self = LifeHandle();
    for (const AnimationEvent& e : events) {
        // An earlier handler may have disabled or destroyed the animator, and the remaining events
        // are then dropped. The life handle is tested first because it outlives the object.
        if (!self->object || !IsActiveAndEnabled()) return;
        SendToComponents<IAnimationEventReceiver>(*GetGameObject(), [&e](IAnimationEventReceiver& r, Component* c) {
            try {
                r.OnAnimationEvent(e);
            } catch (const std::exception& ex) {
                Log::Error("Animator: the handler of event '" + e.functionName + "' failed: " + ex.what(), c);
            }
        });
    }
}

}  // namespace Engine
