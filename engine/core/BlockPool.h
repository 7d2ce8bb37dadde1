#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define VESSIN_POOL_PASS_THROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VESSIN_POOL_PASS_THROUGH 1
#endif
#endif

namespace Engine {

// Recycles small blocks of memory by size class: what a fight makes and drops again and again (tweens,
// coroutine frames, objects and their components, damage numbers) reuses the blocks of the ones that ended
// instead of asking the heap each time. Each thread keeps its own lists (a block may be freed on another
// thread than the one that took it: it joins that thread's lists); a thread's blocks go back to the heap
// when it ends. Under the address sanitiser every call goes straight to the heap, so a use after free is
// still caught there.
class BlockPool {
public:
    static constexpr size_t kGranule = 16;
    static constexpr size_t kLargest = 1024;  // larger blocks come from the heap each time
#ifdef VESSIN_POOL_PASS_THROUGH
    static constexpr bool kPassThrough = true;  // every block from the heap, for the sanitiser
#else
    static constexpr bool kPassThrough = false;
#endif

    static void* Allocate(size_t bytes);
    static void Free(void* block, size_t bytes) noexcept;

    // Puts the calling thread's kept blocks of each class in address order, where frees have stirred them. Blocks
    // are handed out last freed first: after a fight's many deaths, what is made next would lie all over the
    // pool, one enemy's parts far apart and a crowd's frame data over more cache lines and pages than it needs.
    // Costs a walk of the kept blocks, so it runs between scenes, not in a fight.
    static void SortKept();

    // Blocks kept for reuse on the calling thread (for tests and benchmarks).
    static size_t KeptBlocks() noexcept;
};

// A standard allocator over BlockPool, for std::allocate_shared and containers.
template <class T>
class BlockPoolAllocator {
public:
    using value_type = T;
    BlockPoolAllocator() = default;
    template <class U>
    BlockPoolAllocator(const BlockPoolAllocator<U>&) noexcept {}  // NOLINT: rebinding
    T* allocate(size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { BlockPool::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const BlockPoolAllocator<U>&) const noexcept {
        return true;
    }
};

// std::make_shared over the block pool: for what is made and dropped per element of a fight (its models,
// subscriptions, presenters), so that the object and its count reuse a block of one that ended.
template <class T, class... Args>
std::shared_ptr<T> MakePooledShared(Args&&... args) {
    static_assert(alignof(T) <= BlockPool::kGranule, "the pool's blocks are aligned to its granule");
    return std::allocate_shared<T>(BlockPoolAllocator<std::remove_cv_t<T>>(), std::forward<Args>(args)...);
}

// Class-level operator new and delete over BlockPool: `VESSIN_BLOCK_POOLED` in a class body makes every
// `new` of it (and of classes derived from it, by their own size) take a pooled block.
#define VESSIN_BLOCK_POOLED                                                \
    static void* operator new(std::size_t bytes) {                         \
        return ::Engine::BlockPool::Allocate(bytes);                       \
    }                                                                      \
    static void operator delete(void* block, std::size_t bytes) noexcept { \
        ::Engine::BlockPool::Free(block, bytes);                           \
    }

}  // namespace Engine
