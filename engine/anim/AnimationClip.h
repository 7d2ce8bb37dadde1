#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace Engine {

class GameObject;

// What a curve can drive on the object it names. Positions, scales and angles are local; the anchored position
// applies to rect transforms (on a plain transform it is the local position). Active switches the object on at
// values of 0.5 and above.
enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    AnchoredPositionX,
    AnchoredPositionY,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    Active,
};

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

struct ColorKeyframe {
    float time = 0.0f;
    Color value;
};

// A named moment of a clip; the animator hands it to the receivers on its object when playback passes it.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
};

// Components on an animator's object that want the clip's events implement this.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

// Keyframed animation defined in code. Paths name an object below the animator's ("Banner/Title"; empty for
// the animator's own object). Values between keys are linear; before the first key and after the last they
// hold. Clips are shared between animators and never change while they play.
class AnimationClip {
public:
    using FloatSetter = std::function<void(GameObject&, float)>;
    using ColorSetter = std::function<void(GameObject&, Color)>;

    struct Binding {
        std::string path;
        AnimatedProperty property = AnimatedProperty::LocalPositionX;
        std::vector<Keyframe> keys;
        FloatSetter setter;  // set: a value the setter applies (alpha, fill...), `property` unused
        std::vector<ColorKeyframe> colorKeys;
        ColorSetter colorSetter;  // set: a colour curve
    };

    // A length of 0 or less means the time of the last key (at least a millisecond).
    AnimationClip(std::string name, float length, bool loop = false);

    AnimationClip& SetCurve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys);
    AnimationClip& SetCurve(std::string path, std::vector<Keyframe> keys, FloatSetter setter);
    AnimationClip& SetColorCurve(std::string path, std::vector<ColorKeyframe> keys, ColorSetter setter);
    // Times beyond the length fire at the end.
    AnimationClip& AddEvent(float time, std::string functionName);

    const std::string& Name() const { return _name; }
    float Length() const;
    bool IsLooping() const { return _loop; }
    const std::vector<Binding>& Bindings() const { return _bindings; }
    const std::vector<AnimationEvent>& Events() const { return _events; }

    static float Evaluate(const std::vector<Keyframe>& keys, float time);
    // The value of the last key at or before `time`, without interpolation (for switches).
    static float EvaluateStep(const std::vector<Keyframe>& keys, float time);
    static Color Evaluate(const std::vector<ColorKeyframe>& keys, float time);

private:
    std::string _name;
    float _length;
    bool _loop;
    std::vector<Binding> _bindings;
    std::vector<AnimationEvent> _events;
};

}  // namespace Engine
