#pragma once

#include <cstddef>

namespace Engine {

// Recycles the memory of tweens: a burst of short tweens (damage numbers, coins, card moves) reuses the blocks
// of the ones that ended instead of asking the heap each time. Blocks are kept per size class for the life of
// the program; the engine makes tweens on one thread.
class TweenPool {
public:
    static void* Allocate(size_t bytes);
    static void Free(void* block, size_t bytes);
};

// A standard allocator over TweenPool, for std::allocate_shared.
template <class T>
class TweenPoolAllocator {
public:
    using value_type = T;
    TweenPoolAllocator() = default;
    template <class U>
    TweenPoolAllocator(const TweenPoolAllocator<U>&) noexcept {}  // NOLINT: rebinding
    T* allocate(size_t n) { return static_cast<T*>(TweenPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { TweenPool::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const TweenPoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace Engine
