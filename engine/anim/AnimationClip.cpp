/*
 * Builds keyframed clips through chained setters and samples their curves at a given time. The
 * curve setters clean and sort the keys once, and both the binary search behind the samplers and
 * the length taken from the last key rely on that order. The static samplers do not sort, so
 * callers who pass their own keys must. Setters append, so setting the same path and property
 * twice keeps both bindings.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr float kMinLength = 0.001f;

template <class K>
void SortKeys(std::vector<K>& keys) {
    // A NaN time would break the ordering that the sort and the search need.
    keys.erase(std::remove_if(keys.begin(), keys.end(), [](const K& k) { return !std::isfinite(k.time); }), keys.end());
    // Stable, so keys with equal times keep the order given, which lets two of them form a jump.
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}

// Index of the first key after `time`, for interpolation between [i-1] and [i].
template <class K>
size_t After(const std::vector<K>& keys, float time) {
    // For times 0, 1, 1, 2 and time 1 the result is 3: the later of the equal keys counts.
    return static_cast<size_t>(
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const K& k) { return t < k.time; }) -
        keys.begin());
}
}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : _name(std::move(name)), _length(std::isfinite(length) ? length : 0.0f), _loop(loop) {}

float AnimationClip::Length() const {
    // The minimum keeps the length above zero even for a clip without keys.
    if (_length > 0.0f) return std::max(_length, kMinLength);
    float last = 0.0f;
    for (const Binding& b : _bindings) {
        if (!b.keys.empty()) last = std::max(last, b.keys.back().time);
        if (!b.colorKeys.empty()) last = std::max(last, b.colorKeys.back().time);
    }
    return std::max(last, kMinLength);
}

AnimationClip& AnimationClip::SetCurve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys) {
    SortKeys(keys);
    Binding b;
    b.path = std::move(path);
    b.property = property;
    b.keys = std::move(keys);
    _bindings.push_back(std::move(b));
    return *this;
}

AnimationClip& AnimationClip::SetCurve(std::string path, std::vector<Keyframe> keys, FloatSetter setter) {
    SortKeys(keys);
    Binding b;
    b.path = std::move(path);
    b.keys = std::move(keys);
    b.setter = std::move(setter);
    _bindings.push_back(std::move(b));
    return *this;
}

AnimationClip& AnimationClip::SetColorCurve(std::string path, std::vector<ColorKeyframe> keys, ColorSetter setter) {
    SortKeys(keys);
    Binding b;
    b.path = std::move(path);
    b.colorKeys = std::move(keys);
    b.colorSetter = std::move(setter);
    _bindings.push_back(std::move(b));
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName) {
    // Negative or non-finite times become 0; events with equal times stay in the order added.
    _events.push_back(AnimationEvent{std::isfinite(time) ? std::max(time, 0.0f) : 0.0f, std::move(functionName)});
    std::stable_sort(_events.begin(), _events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return *this;
}

float AnimationClip::Evaluate(const std::vector<Keyframe>& keys, float time) {
    if (keys.empty()) return 0.0f;
    const size_t i = After(keys, time);
    if (i == 0) return keys.front().value;
    if (i == keys.size()) return keys.back().value;
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    const float span = b.time - a.time;
    // Keys (1, 10) and (3, 20) at time 1.5 give 10 + 10 * 0.5 / 2 = 12.5.
    return span > 0.0f ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
}

float AnimationClip::EvaluateStep(const std::vector<Keyframe>& keys, float time) {
    if (keys.empty()) return 0.0f;
    const size_t i = After(keys, time);
    // With keys (0, 1) and (2, 0), time 1.9 still gives 1.
    return i == 0 ? keys.front().value : keys[i - 1].value;
}

Color AnimationClip::Evaluate(const std::vector<ColorKeyframe>& keys, float time) {
    if (keys.empty()) return Color::White();
    const size_t i = After(keys, time);
    if (i == 0) return keys.front().value;
    if (i == keys.size()) return keys.back().value;
    const ColorKeyframe& a = keys[i - 1];
    const ColorKeyframe& b = keys[i];
    const float span = b.time - a.time;
    return span > 0.0f ? Color::Lerp(a.value, b.value, (time - a.time) / span) : b.value;
}

}  // namespace Engine
