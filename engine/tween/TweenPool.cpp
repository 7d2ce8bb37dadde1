/*
 * Serves small blocks from one free list per 16-byte size class and takes them back by linking
 * them through their own first bytes; larger requests go to the heap.
 */
#include "engine/tween/TweenPool.h"

#include <new>

namespace Engine {

namespace {

constexpr size_t kGranule = 16;
constexpr size_t kClasses = 32;  // blocks up to 512 bytes are pooled

struct FreeBlock {
    FreeBlock* next;
};

FreeBlock* gFree[kClasses] = {};

size_t ClassOf(size_t bytes) {
    // 1 to 16 bytes give class 0, 17 gives 1 and 512 gives 31; 0 would wrap round, so callers
    // handle it.
    return (bytes + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* TweenPool::Allocate(size_t bytes) {
    const size_t c = bytes ? ClassOf(bytes) : 0;
    if (c >= kClasses) return ::operator new(bytes);
    if (FreeBlock* b = gFree[c]) {
        gFree[c] = b->next;
        return b;
    }
    // The full class size, so that the block can later serve any request of its class.
    return ::operator new((c + 1) * kGranule);
}

void TweenPool::Free(void* block, size_t bytes) {
    if (!block) return;
    // The size must be the one allocated, or the block joins another class's list.
    const size_t c = bytes ? ClassOf(bytes) : 0;
    if (c >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = gFree[c];
    gFree[c] = b;
}

}  // namespace Engine
