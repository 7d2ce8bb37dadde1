/*
 * Builds the concrete tweens and hands them to the runtime's TweenManager. A factory picks a
 * getter and a setter, wraps them in a pooled core, and Start sets the duration, link and target
 * before adding the core to the manager and returning a handle. Later the manager's updates reach
 * Startup, which reads the start value, and then Render, which writes an eased mix of start and
 * end. Because nothing is read at creation, callers can still chain setters, and a delayed tween
 * begins from whatever value it finds then.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/core/BlockPool.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

namespace {

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector2 Mix(Vector2 a, Vector2 b, float t) {
    return Vector2::LerpUnclamped(a, b, t);
}
Vector3 Mix(Vector3 a, Vector3 b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
Color Mix(Color a, Color b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

// Tweens a value reached only through the caller's functions. It holds no reference to an object,
// so whatever the functions capture must outlive the tween unless the caller links it.
template <class T>
class ValueTween : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

protected:
    void Startup() override {
        // Without a getter the tween runs from a value-initialized T, such as 0 for a float.
        if (_getter) _start = _getter();
    }
    void Render(float fraction, int) override {
        if (_setter) _setter(Mix(_start, _end, Easing::Evaluate(ease, fraction)));
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _end;
    T _start{};
};

// A value of a live object: the accessors are stateless, so the tween is one pooled block.
template <class T, class V, class Get, class Set>
class ObjectTween : public TweenCore {
public:
    ObjectTween(T* t, V end) : _ref(t), _end(end) {}

protected:
    // An object that is already gone gives a default start value, which Render then never writes.
    void Startup() override { _start = _ref ? Get{}(*_ref) : V{}; }
    void Render(float fraction, int) override {
        // Looked up on each render, because a callback or another tween may destroy the object
        // between the manager's link checks.
        if (T* p = _ref.Get()) Set{}(*p, Mix(_start, _end, Easing::Evaluate(ease, fraction)));
    }

private:
    Ref<T> _ref;
    V _end;
    V _start{};
};

// Turns an end rotation into the nearest equivalent of the start, per axis.
template <class Get, class Set>
class RotateTween : public TweenCore {
public:
    RotateTween(Transform* t, Vector3 end) : _ref(t), _end(end) {}

protected:
    // The end is worked out here rather than in the constructor because it depends on the rotation
    // found at the start.
    void Startup() override {
        _start = _ref ? Get{}(*_ref) : Vector3{};
        auto near = [](float from, float to) {
            // From 350 to 10 the difference is -340, which becomes 20, so the axis runs to 370
            // instead of turning back through 180. Whole turns drop out too: 0 to 720 doesn't
            // move.
            float d = std::fmod(to - from, 360.0f);
            if (d > 180.0f) d -= 360.0f;
            if (d < -180.0f) d += 360.0f;
            return from + d;
        };
        _target = {near(_start.x, _end.x), near(_start.y, _end.y), near(_start.z, _end.z)};
    }
    void Render(float fraction, int) override {
        if (Transform* p = _ref.Get())
            Set{}(*p, Vector3::LerpUnclamped(_start, _target, Easing::Evaluate(ease, fraction)));
    }

private:
    Ref<Transform> _ref;
    Vector3 _end;
    Vector3 _start{};
    Vector3 _target{};
};

// Puts the core and its reference count in pooled memory and returns it as the base type that
// Start takes.
template <class C, class... Args>
std::shared_ptr<TweenCore> Pooled(Args&&... args) {
    return MakePooledShared<C>(std::forward<Args>(args)...);
}

// Shakes a transform along a path of random offsets laid out once in Startup. Render only
// interpolates along that path, so a given fraction shows the same offset each time, also when a
// loop repeats or runs backwards.
class ShakeTween : public TweenCore {
public:
    ShakeTween(Ref<Transform> t, Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut)
        : _t(std::move(t)),
          _strength(strength),
          _vibrato(vibrato < 1 ? 1 : vibrato),
          _randomness(Mathf::Clamp(randomness, 0.0f, 180.0f)),
          _snapping(snapping),
          _fadeOut(fadeOut) {
        // Replaces the default ease so that the points are crossed at an even pace; a later
        // SetEase still wins.
        ease = Ease::Linear;
    }

protected:
    void Startup() override {
        Transform* t = _t.Get();
        if (!t) return;
        _origin = t->LocalPosition();
        // Vibrato 10 over 0.5 seconds gives 5 steps. At least 2 are kept, so that even a very
        // short shake has one displaced point between its two zero offsets.
        const int steps = std::max(2, Mathf::RoundToInt(static_cast<double>(_vibrato) * duration));
        // The first and last offsets are zero, so the shake leaves from the origin and returns to
        // it. With 5 steps the path holds 6 points.
        _points.assign(1, Vector3{});
        float angle = Random::Range(0.0f, 360.0f);
        for (int i = 1; i < steps; ++i) {
            // With 5 steps the four displaced points are scaled by 1, 0.75, 0.5 and 0.25. The
            // divisor is at least 1 because steps is at least 2.
            const float scale = _fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(steps - 1) : 1.0f;
            const float a = angle * Mathf::Deg2Rad;
            // x and y follow the angle on a unit circle, while z just alternates between -1 and 1.
            // A zero strength on an axis keeps that axis still.
            const Vector3 dir{std::cos(a), std::sin(a), i % 2 == 0 ? 1.0f : -1.0f};
            _points.push_back(Vector3::Scale(dir, _strength) * scale);
            // Half a turn throws the next point to the other side of the origin. Randomness 0
            // keeps the shake on one line, and 90 lets each turn fall between 90 and 270 degrees.
            angle += 180.0f + Random::Range(-_randomness, _randomness);
        }
        _points.push_back(Vector3{});
    }
    void Render(float fraction, int) override {
        Transform* t = _t.Get();
        // The path is empty when Startup found no transform.
        if (!t || _points.size() < 2) return;
        // Six points make five segments, so an eased fraction of 0.5 gives 2.5: halfway from point
        // 2 to point 3.
        const float f = Easing::Evaluate(ease, fraction) * static_cast<float>(_points.size() - 1);
        // The index stops at the second to last point, so that i + 1 stays in range. At fraction
        // 1, f is 5 and i is 4, which lands exactly on the last point.
        const size_t i = std::min(static_cast<size_t>(std::max(0.0f, std::floor(f))), _points.size() - 2);
        // Offsets are added to the position stored at the start, not to the current one, so they
        // don't pile up from frame to frame. Other changes to the local position during the shake
        // are overwritten.
        Vector3 p = _origin + Vector3::LerpUnclamped(_points[i], _points[i + 1], f - static_cast<float>(i));
        // Rounds the final position, not the offset, so an origin off whole units is rounded as
        // well.
        if (_snapping) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
        t->SetLocalPosition(p);
    }

private:
    Ref<Transform> _t;
    Vector3 _strength;
    int _vibrato;
    float _randomness;
    bool _snapping;
    bool _fadeOut;
    Vector3 _origin{};
    std::vector<Vector3, BlockPoolAllocator<Vector3>> _points;
};

// Gives a new core its common settings and sets it running. The manager keeps its own reference,
// so the tween runs on even when the caller drops the handle.
Tween Start(std::shared_ptr<TweenCore> core, float duration, const Object* linkTo) {
    // Negative, NaN and infinite durations become 0. Goto then shows the end value and completes
    // in the first update after the delay.
    core->duration = duration > 0 && std::isfinite(duration) ? duration : 0.0f;
    if (linkTo) {
        core->SetLink(linkTo);
        core->target = linkTo;
    }
    Runtime::Current().GetService<TweenManager>().Add(core);
    return Tween(std::move(core));
}

// The factories pass a null link, so these tweens have no target either until SetTarget gives them
// one.
template <class T>
Tween MakeValue(std::function<T()> getter, std::function<void(T)> setter, T end, float duration, const Object* link) {
    return Start(Pooled<ValueTween<T>>(std::move(getter), std::move(setter), end), duration, link);
}

// Getter and setter on a transform that may be destroyed meanwhile (the link kills the tween at the next frame).
template <class T, class Get, class Set>
Tween OnTransform(T* t, Get get, Set, decltype(get(*t)) end, float duration) {
    if (!t) return {};
    using V = decltype(get(*t));
    // Only the types of the two lambdas are passed on, and the tween creates them anew for each
    // call. They must therefore capture nothing.
    return Start(Pooled<ObjectTween<T, V, Get, Set>>(t, end), duration, t);
}

}  // namespace

// The four overloads differ only in the value type, which selects the Mix used in Render.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return MakeValue<float>(std::move(getter), std::move(setter), end, duration, nullptr);
}
Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration) {
    return MakeValue<Vector2>(std::move(getter), std::move(setter), end, duration, nullptr);
}
Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration) {
    return MakeValue<Vector3>(std::move(getter), std::move(setter), end, duration, nullptr);
}
Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return MakeValue<Color>(std::move(getter), std::move(setter), end, duration, nullptr);
}

// Writes the whole vector, so a single-axis tween on the same transform would be overwritten or
// overwrite it, whichever was added later.
Tween Tweens::LocalMove(Transform* t, Vector3 end, float duration) {
    return OnTransform(
        t, [](Transform& x) { return x.LocalPosition(); }, [](Transform& x, Vector3 v) { x.SetLocalPosition(v); }, end,
        duration);
}

// Animates one axis. The setter reads the current position again and replaces only x, so tweens on
// the other axes can run at the same time with their own ease and duration.
Tween Tweens::LocalMoveX(Transform* t, float end, float duration) {
    return OnTransform(
        t, [](Transform& x) { return x.LocalPosition().x; },
        [](Transform& x, float v) {
            Vector3 p = x.LocalPosition();
            p.x = v;
            x.SetLocalPosition(p);
        },
        end, duration);
}

Tween Tweens::LocalMoveY(Transform* t, float end, float duration) {
    return OnTransform(
        t, [](Transform& x) { return x.LocalPosition().y; },
        [](Transform& x, float v) {
            Vector3 p = x.LocalPosition();
            p.y = v;
            x.SetLocalPosition(p);
        },
        end, duration);
}

Tween Tweens::LocalMoveZ(Transform* t, float end, float duration) {
    return OnTransform(
        t, [](Transform& x) { return x.LocalPosition().z; },
        [](Transform& x, float v) {
            Vector3 p = x.LocalPosition();
            p.z = v;
            x.SetLocalPosition(p);
        },
        end, duration);
}

// Works on the world position, where LocalMove works relative to the parent.
Tween Tweens::Move(Transform* t, Vector3 end, float duration) {
    return OnTransform(
        t, [](Transform& x) { return x.Position(); }, [](Transform& x, Vector3 v) { x.SetPosition(v); }, end, duration);
}

// As with LocalMoveX, the other two axes are read afresh for each write, here in world space.
Tween Tweens::MoveX(Transform* t, float end, float duration) {
    return OnTransform(
        t, [](Transform& x) { return x.Position().x; },
        [](Transform& x, float v) {
            Vector3 p = x.Position();
            p.x = v;
            x.SetPosition(p);
        },
        end, duration);
}

Tween Tweens::MoveY(Transform* t, float end, float duration) {
    return OnTransform(
        t, [](Transform& x) { return x.Position().y; },
        [](Transform& x, float v) {
            Vector3 p = x.Position();
            p.y = v;
            x.SetPosition(p);
        },
        end, duration);
}

Tween Tweens::MoveZ(Transform* t, float end, float duration) {
    return OnTransform(
        t, [](Transform& x) { return x.Position().z; },
        [](Transform& x, float v) {
            Vector3 p = x.Position();
            p.z = v;
            x.SetPosition(p);
        },
        end, duration);
}

Tween Tweens::LocalScale(Transform* t, Vector3 end, float duration) {
    return OnTransform(
        t, [](Transform& x) { return x.LocalScale(); }, [](Transform& x, Vector3 v) { x.SetLocalScale(v); }, end,
        duration);
}

// Uniform scale: 1.15 becomes (1.15, 1.15, 1.15). A start scale that isn't uniform still blends
// per axis.
Tween Tweens::LocalScale(Transform* t, float end, float duration) {
    return LocalScale(t, Vector3{end, end, end}, duration);
}

// Uses RotateTween because a plain mix of angles would go the long way from 350 to 10. The null
// test is repeated here since OnTransform is bypassed.
Tween Tweens::LocalRotate(Transform* t, Vector3 endEuler, float duration) {
    if (!t) return {};
    auto get = [](Transform& x) { return x.LocalEulerAngles(); };
    auto set = [](Transform& x, Vector3 e) { x.SetLocalEulerAngles(e); };
    return Start(Pooled<RotateTween<decltype(get), decltype(set)>>(t, endEuler), duration, t);
}

Tween Tweens::Rotate(Transform* t, Vector3 endEuler, float duration) {
    if (!t) return {};
    auto get = [](Transform& x) { return x.EulerAngles(); };
    auto set = [](Transform& x, Vector3 e) { x.SetEulerAngles(e); };
    return Start(Pooled<RotateTween<decltype(get), decltype(set)>>(t, endEuler), duration, t);
}

Tween Tweens::AnchorPos(RectTransform* t, Vector2 end, float duration) {
    return OnTransform(
        t, [](RectTransform& x) { return x.AnchoredPosition(); },
        [](RectTransform& x, Vector2 v) { x.SetAnchoredPosition(v); }, end, duration);
}

// Keeps the y that the rect has at each write, so it combines with AnchorPosY.
Tween Tweens::AnchorPosX(RectTransform* t, float end, float duration) {
    return OnTransform(
        t, [](RectTransform& x) { return x.AnchoredPosition().x; },
        [](RectTransform& x, float v) {
            x.SetAnchoredPosition({v, x.AnchoredPosition().y});
        },
        end, duration);
}

Tween Tweens::AnchorPosY(RectTransform* t, float end, float duration) {
    return OnTransform(
        t, [](RectTransform& x) { return x.AnchoredPosition().y; },
        [](RectTransform& x, float v) {
            x.SetAnchoredPosition({x.AnchoredPosition().x, v});
        },
        end, duration);
}

// Moves only the lower anchor; resizing through both anchors takes a second tween with AnchorMax.
Tween Tweens::AnchorMin(RectTransform* t, Vector2 end, float duration) {
    return OnTransform(
        t, [](RectTransform& x) { return x.AnchorMin(); }, [](RectTransform& x, Vector2 v) { x.SetAnchorMin(v); }, end,
        duration);
}

Tween Tweens::AnchorMax(RectTransform* t, Vector2 end, float duration) {
    return OnTransform(
        t, [](RectTransform& x) { return x.AnchorMax(); }, [](RectTransform& x, Vector2 v) { x.SetAnchorMax(v); }, end,
        duration);
}

// Blends all four channels, alpha included, so it competes with a Fade on the same graphic: the
// one added later writes last in each frame.
Tween Tweens::ColorTo(Graphic* g, Color end, float duration) {
    return OnTransform(
        g, [](Graphic& x) { return x.GetColor(); }, [](Graphic& x, Color c) { x.SetColor(c); }, end, duration);
}

// Touches alpha alone and leaves the colour to other tweens.
Tween Tweens::Fade(Graphic* g, float endAlpha, float duration) {
    return OnTransform(
        g, [](Graphic& x) { return x.Alpha(); }, [](Graphic& x, float a) { x.SetAlpha(a); }, endAlpha, duration);
}

Tween Tweens::Fade(CanvasGroup* g, float endAlpha, float duration) {
    return OnTransform(
        g, [](CanvasGroup& x) { return x.Alpha(); }, [](CanvasGroup& x, float a) { x.SetAlpha(a); }, endAlpha,
        duration);
}

// The duration sets both the length of the shake and, with vibrato, how many points it has.
// Overlapping shakes on one transform don't add up, since each writes a position based on its own
// origin.
Tween Tweens::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    if (!t) return {};
    return Start(Pooled<ShakeTween>(Ref<Transform>(t), strength, vibrato, randomness, snapping, fadeOut), duration, t);
}

// Added directly instead of through Start, so the sequence gets no link or target here.
// Tweens::Kill finds it by target only after one is set.
Sequence Tweens::CreateSequence() {
    auto core = TweenManager::NewSequenceCore();
    Runtime::Current().GetService<TweenManager>().Add(core);
    return Sequence(std::move(core));
}

// A null target kills nothing and returns 0, so unlinked tweens can't be swept up by accident.
int Tweens::Kill(const void* target, bool complete) {
    return Runtime::Current().GetService<TweenManager>().KillTarget(target, complete);
}

// Works on a copy of the list, so tweens that kill callbacks add meanwhile survive.
int Tweens::KillAll(bool complete) {
    return Runtime::Current().GetService<TweenManager>().KillAll(complete);
}

bool Tweens::IsTweening(const void* target) {
    return Runtime::Current().GetService<TweenManager>().IsTweening(target);
}

int Tweens::ActiveCount() {
    return Runtime::Current().GetService<TweenManager>().ActiveCount();
}

}  // namespace Engine
