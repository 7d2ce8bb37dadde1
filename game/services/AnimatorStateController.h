#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"

// The names of an enumeration's values, in declared order. An enumeration driven by AnimatorStateController
// specialises it next to its declaration:
//
//     template <> struct EnumValueNames<PlayerAnimationKind> {
//         static constexpr std::pair<PlayerAnimationKind, std::string_view> Values[] = {{Idle, "Idle"}, ...};
//     };
template <class E>
struct EnumValueNames;

// Drives an animator by the values of an enumeration: the animator's states are named as the values are, so the
// enumeration is the single list of a character's animation states.
template <class TState>
class AnimatorStateController {
public:
    explicit AnimatorStateController(Engine::Animator* animator) : _animator(animator) {
        for (const auto& [state, name] : EnumValueNames<TState>::Values) _stateNames.emplace(state, name);
    }

    // From the given normalised time, also when the state is already playing.
    void Play(TState state, int layer, float normalizedTime) {
        const std::string* name = Find(state);
        if (!name) return;
        if (Engine::Animator* a = _animator.Get()) a->Play(*name, layer, normalizedTime);
        _currentState = state;
    }
    void CrossFade(TState state, float transitionDuration, int layer, float normalizedTimeOffset) {
        const std::string* name = Find(state);
        if (!name) return;
        if (Engine::Animator* a = _animator.Get()) a->CrossFade(*name, transitionDuration, layer, normalizedTimeOffset);
        _currentState = state;
    }
    // True once the animator itself reports the state on layer 0.
    bool IsCurrent(TState state) const {
        const std::string* name = Find(state);
        Engine::Animator* a = _animator.Get();
        return name && a && a->GetCurrentAnimatorStateInfo(0).IsName(*name);
    }
    // The last state asked for, at once.
    TState CurrentState() const { return _currentState; }
    float NormalizedTime() const {
        Engine::Animator* a = _animator.Get();
        return a ? a->GetCurrentAnimatorStateInfo(0).normalizedTime : 0.0f;
    }
    const std::unordered_map<TState, std::string>& StateNames() const { return _stateNames; }

private:
    const std::string* Find(TState state) const {
        auto it = _stateNames.find(state);
        return it == _stateNames.end() ? nullptr : &it->second;
    }

    Engine::Ref<Engine::Animator> _animator;
    std::unordered_map<TState, std::string> _stateNames;
    TState _currentState{};
};
