#pragma once

#include <functional>
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/TaskCompletionSource.h"

namespace Engine {

// One piece of work shared by every awaiter: it starts on the first request, with that request's token, and
// every later request gets the same result (or failure).
template <class T>
class AsyncLazy {
public:
    using Factory = std::function<Task<T>(CancellationToken)>;
    explicit AsyncLazy(Factory factory) : _factory(std::move(factory)) {}

    Task<T> GetAsync(CancellationToken token = {}) {
        if (!_started) {
            _started = true;
            Run(std::move(_factory), token, _result).Forget();
        }
        return _result.GetTask();
    }
    bool IsStarted() const { return _started; }
    bool IsCompleted() const { return _result.IsCompleted(); }

private:
    static Task<void> Run(Factory factory, CancellationToken token, TaskCompletionSource<T> result) {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await factory(token);
                result.TrySetResult();
            } else {
                T value = co_await factory(token);
                result.TrySetResult(std::move(value));
            }
        } catch (...) {
            result.TrySetException(std::current_exception());
        }
    }

    Factory _factory;
    bool _started = false;
    TaskCompletionSource<T> _result;
};

}  // namespace Engine
