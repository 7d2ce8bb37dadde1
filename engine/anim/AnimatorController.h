#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace Engine {

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    // When set, a clip that does not loop moves on to this state at its end (an attack back to idle).
    std::string next;
};

// The states an animator can be in, on its one layer. The first state added is the default, which an animator
// enters whenever it becomes active.
class AnimatorController {
public:
    explicit AnimatorController(std::string name = {}) : _name(std::move(name)) {}

    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f,
                                 std::string next = {});
    // False when there is no state of that name.
    bool SetDefaultState(std::string_view name);

    const std::string& Name() const { return _name; }
    int StateCount() const { return static_cast<int>(_states.size()); }
    // Null when out of range.
    const AnimatorState* GetState(int index) const;
    // -1 when there is none.
    int FindState(std::string_view name) const;
    int FindStateByHash(int nameHash) const;
    int DefaultState() const { return _states.empty() ? -1 : _default; }

private:
    std::string _name;
    std::vector<AnimatorState> _states;
    int _default = 0;
};

}  // namespace Engine
