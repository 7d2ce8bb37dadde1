#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/BlockPool.h"
#include "engine/core/Prefetch.h"

namespace Engine {

template <class Signature>
class PooledFunction;

// A move-only callable that keeps what it wraps in a block from the block pool. std::function keeps a capture
// inline only when it is trivially copyable and at most two pointers big: a capture holding a shared_ptr or a
// token (a destroy listener, a cancellation callback) would take a heap block per registration, and elements
// of a fight register them all the time.
template <class R, class... Args>
class PooledFunction<R(Args...)> {
public:
    PooledFunction() noexcept = default;
    PooledFunction(std::nullptr_t) noexcept {}  // NOLINT: as std::function
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, PooledFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
        PooledFunction(F&& f) {  // NOLINT: converts like std::function
        using Target = std::decay_t<F>;
        static_assert(alignof(Target) <= BlockPool::kGranule, "the pool's blocks are aligned to its granule");
        // An empty std::function or a null function pointer stays empty.
        if constexpr (std::is_constructible_v<bool, const Target&>)
            if (!static_cast<bool>(f)) return;
        void* block = BlockPool::Allocate(sizeof(Target));
        try {
            _target = ::new (block) Target(std::forward<F>(f));
        } catch (...) {
            BlockPool::Free(block, sizeof(Target));
            throw;
        }
        _ops = &OpsFor<Target>;
    }
    PooledFunction(PooledFunction&& other) noexcept
        : _target(std::exchange(other._target, nullptr)), _ops(std::exchange(other._ops, nullptr)) {}
    PooledFunction& operator=(PooledFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            _target = std::exchange(other._target, nullptr);
            _ops = std::exchange(other._ops, nullptr);
        }
        return *this;
    }
    PooledFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    PooledFunction(const PooledFunction&) = delete;
    PooledFunction& operator=(const PooledFunction&) = delete;
    ~PooledFunction() { Reset(); }

    explicit operator bool() const noexcept { return _target != nullptr; }
    R operator()(Args... args) const { return _ops->invoke(_target, std::forward<Args>(args)...); }

    // For a walk over many cold handlers: asks memory for the capture; reads nothing.
    [[gnu::always_inline]] void PrefetchTarget() const noexcept { PrefetchBytes<64>(_target); }
    // Once the capture has arrived: a capture that declares `void PrefetchForCall(int step) const` asks for what
    // its call will read, in steps a walk spaces out (step 0, then 1 once 0's lines have arrived).
    void PrefetchForCall(int step) const noexcept {
        if (_target && _ops->prefetch) _ops->prefetch(_target, step);
    }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*destroy)(void*) noexcept;
        void (*prefetch)(const void*, int) noexcept;
    };
    template <class Target>
    static constexpr auto PrefetchOpFor() {
        if constexpr (requires(const Target& t) { t.PrefetchForCall(0); })
            return +[](const void* t, int step) noexcept { static_cast<const Target*>(t)->PrefetchForCall(step); };
        else
            return static_cast<void (*)(const void*, int) noexcept>(nullptr);
    }
    template <class Target>
    static constexpr Ops OpsFor{[](void* t, Args&&... args) -> R {
                                    if constexpr (std::is_void_v<R>)
                                        (*static_cast<Target*>(t))(std::forward<Args>(args)...);
                                    else
                                        return (*static_cast<Target*>(t))(std::forward<Args>(args)...);
                                },
                                [](void* t) noexcept {
                                    static_cast<Target*>(t)->~Target();
                                    BlockPool::Free(t, sizeof(Target));
                                },
                                PrefetchOpFor<Target>()};

    void Reset() noexcept {
        // Cleared first: the target's destructor may run code that reaches this function again.
        if (void* t = std::exchange(_target, nullptr)) std::exchange(_ops, nullptr)->destroy(t);
    }

    void* _target = nullptr;
    const Ops* _ops = nullptr;
};

}  // namespace Engine
