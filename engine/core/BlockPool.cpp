#include "engine/core/BlockPool.h"

#include "engine/core/BlockPoolUsage.h"

#include <new>

namespace Engine {

namespace {

constexpr size_t kClasses = BlockPool::kLargest / BlockPool::kGranule;

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible, so a block freed while the thread's statics are being torn down still finds valid
// lists; Drain below runs once at thread exit and sends later frees straight to the heap.
struct Lists {
    FreeBlock* head[kClasses];
    size_t kept;
    size_t keptBytes;
    bool drained;
};

thread_local Lists tLists{};

struct Drain {
    ~Drain() {
        for (FreeBlock*& head : tLists.head) {
            while (head) {
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
        tLists.kept = 0;
        tLists.keptBytes = 0;
        tLists.drained = true;
    }
};

thread_local Drain tDrain;

[[maybe_unused]] size_t ClassOf(size_t bytes) {
    return bytes ? (bytes + BlockPool::kGranule - 1) / BlockPool::kGranule - 1 : 0;
}

}  // namespace

void* BlockPool::Allocate(size_t bytes) {
#ifdef VESSIN_POOL_PASS_THROUGH
    return ::operator new(bytes);
#else
    const size_t c = ClassOf(bytes);
    if (c >= kClasses) return ::operator new(bytes);
    Lists& lists = tLists;
    if (FreeBlock* b = lists.head[c]) {
        lists.head[c] = b->next;
        --lists.kept;
        lists.keptBytes -= (c + 1) * kGranule;
        return b;
    }
    (void)&tDrain;  // registers the thread's drain at its first pooled block
    return ::operator new((c + 1) * kGranule);
#endif
}

void BlockPool::Free(void* block, size_t bytes) noexcept {
    if (!block) return;
#ifdef VESSIN_POOL_PASS_THROUGH
    (void)bytes;
    ::operator delete(block);
#else
    const size_t c = ClassOf(bytes);
    Lists& lists = tLists;
    if (c >= kClasses || lists.drained) {
        ::operator delete(block);
        return;
    }
    (void)&tDrain;
    auto* b = static_cast<FreeBlock*>(block);
    b->next = lists.head[c];
    lists.head[c] = b;
    ++lists.kept;
    lists.keptBytes += (c + 1) * kGranule;
#endif
}

size_t BlockPool::KeptBlocks() noexcept {
    return tLists.kept;
}

size_t BlockPoolKeptBytes() noexcept {
    return tLists.keptBytes;
}

}  // namespace Engine
