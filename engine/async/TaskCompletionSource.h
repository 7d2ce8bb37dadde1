#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/OperationCanceledException.h"
#include "engine/async/Task.h"

namespace Engine {

namespace detail {

// A result set once and handed to every awaiter (copies for a value result).
template <class T>
struct SharedResult {
    bool done = false;
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::vector<std::coroutine_handle<>> waiters;

    void Complete() {
        done = true;
        if (TaskScheduler::TearingDown()) return;
        auto run = std::move(waiters);
        waiters.clear();
        for (auto h : run) h.resume();
    }
    // Holds a plain pointer: the awaiting coroutine keeps the state alive (GCC 12 destroys non-trivial
    // temporaries of a co_await expression twice).
    struct Awaiter {
        SharedResult* state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> h) { state->waiters.push_back(h); }
        T await_resume() const {
            if (state->error) std::rethrow_exception(state->error);
            if constexpr (!std::is_void_v<T>) return *state->value;
        }
    };
};

template <class T>
Task<T> AwaitShared(std::shared_ptr<SharedResult<T>> state) {
    if constexpr (std::is_void_v<T>) {
        co_await typename SharedResult<T>::Awaiter{state.get()};
    } else {
        T value = co_await typename SharedResult<T>::Awaiter{state.get()};
        co_return value;
    }
}

}  // namespace detail

// A task completed by code: SetResult, SetException or SetCanceled resume every awaiter at once.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _state(std::make_shared<detail::SharedResult<T>>()) {}

    // A new task awaiting the result; any number may be made.
    Task<T> GetTask() const { return detail::AwaitShared<T>(_state); }
    bool IsCompleted() const { return _state->done; }

    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    bool TrySetResult(U value) {
        if (_state->done) return false;
        _state->value.emplace(std::move(value));
        _state->Complete();
        return true;
    }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
    bool TrySetResult() {
        if (_state->done) return false;
        _state->Complete();
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        if (_state->done) return false;
        _state->error = std::move(error);
        _state->Complete();
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

private:
    std::shared_ptr<detail::SharedResult<T>> _state;
};

}  // namespace Engine
