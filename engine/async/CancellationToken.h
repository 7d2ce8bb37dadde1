#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/PooledFunction.h"
#include "engine/core/Prefetch.h"

namespace Engine {

namespace detail {
struct CancellationState {
    bool cancelled = false;
    int nextId = 1;
    std::vector<std::pair<int, PooledFunction<void()>>, BlockPoolAllocator<std::pair<int, PooledFunction<void()>>>>
        callbacks;
    void Cancel();
};
}  // namespace detail

// Undoes a callback registration on a token; disposing twice does nothing.
class CancellationTokenRegistration {
public:
    CancellationTokenRegistration() = default;
    void Dispose();

private:
    friend class CancellationToken;
    CancellationTokenRegistration(std::weak_ptr<detail::CancellationState> state, int id)
        : _state(std::move(state)), _id(id) {}
    std::weak_ptr<detail::CancellationState> _state;
    int _id = 0;
};

// A view on a cancellation source. The default token can never be cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return _state && _state->cancelled; }
    bool CanBeCanceled() const { return static_cast<bool>(_state); }
    // Asks memory for what IsCancellationRequested reads; reads nothing.
    [[gnu::always_inline]] void Prefetch() const { PrefetchBytes<64>(_state.get()); }
    // Throws OperationCanceledException when cancellation was requested.
    void ThrowIfCancellationRequested() const;
    // Runs `callback` on cancellation (at once when already cancelled). Callbacks run synchronously inside
    // Cancel, in registration order; one may register or dispose others.
    CancellationTokenRegistration Register(PooledFunction<void()> callback) const;

    bool operator==(const CancellationToken& o) const { return _state == o._state; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace Engine
