#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/BlockPool.h"

namespace Engine {

// A callable whose std::function storage comes from the block pool. std::function keeps a callable larger than
// its inline buffer (two pointers, and only trivially copyable ones) with a plain `new` of the callable's type,
// which this type's own operator new answers. For the callbacks a fight makes and drops all the time: an
// enemy's step, a card's move along the lane, a coin's flight.
template <class F>
struct PooledCallable : F {
    VESSIN_BLOCK_POOLED
    using F::operator();
};

template <class F>
PooledCallable<std::decay_t<F>> Pooled(F&& f) {
    return PooledCallable<std::decay_t<F>>{std::forward<F>(f)};
}

// A std::function<Sig> of `f`: a lambda or other callable object pooled as above; a function pointer, a
// std::function or nullptr as they are.
template <class Sig, class F>
std::function<Sig> PooledFunction(F&& f) {
    using Plain = std::decay_t<F>;
    if constexpr (std::is_class_v<Plain> && !std::is_same_v<Plain, std::function<Sig>>)
        return Pooled(std::forward<F>(f));
    else
        return std::function<Sig>(std::forward<F>(f));
}

}  // namespace Engine
