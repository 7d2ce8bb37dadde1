/*
 * Stores animator states in the order they were added and finds them by scanning for a name or
 * hash, the first match winning; the index found is what an Animator keeps while playing.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"

namespace Engine {

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed, std::string next) {
    AnimatorState state;
    // Taken before the name is moved away.
    state.nameHash = Animator::StringToHash(name);
    state.name = std::move(name);
    state.clip = std::move(clip);
    state.speed = speed;
    state.next = std::move(next);
    // Growing the vector can move the states, so pointers from GetState must not be kept across
    // this call.
    _states.push_back(std::move(state));
    return *this;
}

// An unknown name leaves the default unchanged.
bool AnimatorController::SetDefaultState(std::string_view name) {
    const int index = FindState(name);
    if (index < 0) return false;
    _default = index;
    return true;
}

const AnimatorState* AnimatorController::GetState(int index) const {
    return index >= 0 && index < StateCount() ? &_states[static_cast<size_t>(index)] : nullptr;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindStateByHash(int nameHash) const {
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

}  // namespace Engine
