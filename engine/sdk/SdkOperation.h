#pragma once

#include <memory>

namespace Engine::Sdk {

// The caller's handle on one asynchronous SDK request. Cancelling drops the answer: the callback never runs
// (the service may still finish its work). A default-made handle stands for no request.
class SdkOperation {
public:
    SdkOperation() = default;

    void Cancel() const {
        if (_state) _state->cancelled = true;
    }
    bool IsCancelled() const { return _state && _state->cancelled; }
    // Asked and neither answered nor cancelled.
    bool IsPending() const { return _state && !_state->cancelled && !_state->done; }
    bool IsDone() const { return _state && _state->done; }

    // For implementations: a new pending request.
    static SdkOperation Start() {
        SdkOperation op;
        op._state = std::make_shared<State>();
        return op;
    }
    // For implementations: true once, when the answer may be delivered (not cancelled, not answered before).
    bool Finish() const {
        if (!_state || _state->cancelled || _state->done) return false;
        _state->done = true;
        return true;
    }

private:
    struct State {
        bool cancelled = false;
        bool done = false;
    };
    std::shared_ptr<State> _state;
};

}  // namespace Engine::Sdk
