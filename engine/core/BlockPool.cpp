#include "engine/core/BlockPool.h"

#include "engine/core/BlockPoolUsage.h"
#include "engine/core/Prefetch.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace Engine {

namespace {

constexpr size_t kClasses = BlockPool::kLargest / BlockPool::kGranule;
// A class that runs dry takes a slab this big from the heap and cuts its blocks from it as they are asked for:
// a fight that brings on more than it clears asks the heap once per slab, not once per block.
constexpr size_t kSlabBytes = 16 * 1024;
// Slabs are cut in turn from regions this big, aligned to it and offered to the system for huge pages: a crowd's
// objects lie over hundreds of slabs, and with small pages nearly every read of one also missed the TLB.
constexpr size_t kRegionBytes = 2 * 1024 * 1024;
static_assert(kRegionBytes % kSlabBytes == 0, "a region holds whole slabs");

struct FreeBlock {
    FreeBlock* next;
};

// Slabs never go back to the heap (their blocks may live on any thread); they stay linked here so that leak
// checkers see them reachable.
struct alignas(BlockPool::kGranule) SlabHeader {
    SlabHeader* next;
};

// Trivially destructible, so a block freed while the thread's statics are being torn down still finds valid
// lists; Drain below runs once at thread exit and hands what the thread kept to the orphans.
struct Lists {
    FreeBlock* head[kClasses];
    char* cut[kClasses];  // the next block of the class's current slab
    char* cutEnd[kClasses];
    size_t kept;
    bool stirred[kClasses];  // a free since the class's list was last put in address order
    bool drained;
};

thread_local Lists tLists{};

// Blocks of ended threads, for any thread whose own lists run dry.
struct Orphans {
    std::mutex mutex;
    FreeBlock* head[kClasses] = {};
    std::atomic<bool> any[kClasses] = {};
    SlabHeader* slabs = nullptr;
    char* regionCut = nullptr;  // the next slab of the current region
    char* regionEnd = nullptr;
    size_t heapSlabBytes = 0;  // slabs taken from the heap where the system gave no region
};

Orphans& TheOrphans() {
    static Orphans* orphans = new Orphans();  // never destroyed: threads may end after static destruction
    return *orphans;
}

size_t BlockBytes(size_t c) {
    return (c + 1) * BlockPool::kGranule;
}

void Orphan(size_t c, FreeBlock* first, FreeBlock* last) {
    Orphans& orphans = TheOrphans();
    std::lock_guard lock(orphans.mutex);
    last->next = orphans.head[c];
    orphans.head[c] = first;
    orphans.any[c].store(true, std::memory_order_release);
}

struct Drain {
    ~Drain() {
        Lists& lists = tLists;
        for (size_t c = 0; c < kClasses; ++c) {
            // The uncut rest of the slab joins the free list, then the whole list goes to the orphans.
            const size_t bytes = BlockBytes(c);
            for (; lists.cut[c] && lists.cut[c] + bytes <= lists.cutEnd[c]; lists.cut[c] += bytes) {
                auto* b = reinterpret_cast<FreeBlock*>(lists.cut[c]);
                b->next = lists.head[c];
                lists.head[c] = b;
            }
            if (FreeBlock* first = lists.head[c]) {
                FreeBlock* last = first;
                while (last->next) last = last->next;
                Orphan(c, first, last);
                lists.head[c] = nullptr;
            }
        }
        lists.kept = 0;
        lists.drained = true;
    }
};

thread_local Drain tDrain;

[[maybe_unused]] size_t ClassOf(size_t bytes) {
    return bytes ? (bytes + BlockPool::kGranule - 1) / BlockPool::kGranule - 1 : 0;
}

[[maybe_unused]] void* TakeOrphan(size_t c) {
    Orphans& orphans = TheOrphans();
    if (!orphans.any[c].load(std::memory_order_acquire)) return nullptr;
    std::lock_guard lock(orphans.mutex);
    FreeBlock* b = orphans.head[c];
    if (!b) return nullptr;
    orphans.head[c] = b->next;
    if (!orphans.head[c]) orphans.any[c].store(false, std::memory_order_relaxed);
    return b;
}

// A fresh region, or null where the system gives none (the heap then serves the slabs).
[[maybe_unused]] char* MapRegion() {
#if defined(__linux__)
    // Twice the size, then the unaligned ends handed back: mmap only promises page alignment.
    void* mapped = ::mmap(nullptr, 2 * kRegionBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + kRegionBytes - 1) & ~(uintptr_t{kRegionBytes} - 1);
    if (aligned > start) ::munmap(mapped, aligned - start);
    if (const uintptr_t tail = start + 2 * kRegionBytes - (aligned + kRegionBytes))
        ::munmap(reinterpret_cast<void*>(aligned + kRegionBytes), tail);
#ifdef MADV_HUGEPAGE
    ::madvise(reinterpret_cast<void*>(aligned), kRegionBytes, MADV_HUGEPAGE);  // a hint: refused is fine
#endif
    return reinterpret_cast<char*>(aligned);
#else
    return nullptr;
#endif
}

// Called with the orphans' lock held.
[[maybe_unused]] char* NewSlab(Orphans& orphans) {
    if (!orphans.regionCut || orphans.regionCut == orphans.regionEnd) {
        char* region = MapRegion();
        if (!region) {
            orphans.heapSlabBytes += kSlabBytes;
            return static_cast<char*>(::operator new(kSlabBytes));
        }
        orphans.regionCut = region;
        orphans.regionEnd = region + kRegionBytes;
    }
    char* slab = orphans.regionCut;
    orphans.regionCut += kSlabBytes;
    return slab;
}

[[maybe_unused]] void* CutFromSlab(Lists& lists, size_t c) {
    const size_t bytes = BlockBytes(c);
    if (!lists.cut[c] || lists.cut[c] + bytes > lists.cutEnd[c]) {
        char* slab = nullptr;
        {
            Orphans& orphans = TheOrphans();
            std::lock_guard lock(orphans.mutex);
            slab = NewSlab(orphans);
            auto* header = ::new (slab) SlabHeader{nullptr};
            header->next = orphans.slabs;
            orphans.slabs = header;
        }
        // What the old slab had left is too small for a block; it stays unused.
        lists.cut[c] = slab + sizeof(SlabHeader);
        lists.cutEnd[c] = slab + kSlabBytes;
    }
    void* block = lists.cut[c];
    lists.cut[c] += bytes;
    return block;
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
        // A spawn takes dozens of blocks of a class in a row, freed long ago by the dead: the next one's link is
        // asked for now, so that it is not a trip to memory of its own.
        PrefetchBytes<1>(b->next);
        --lists.kept;
        return b;
    }
    if (void* orphan = TakeOrphan(c)) return orphan;
    // A thread past its end cuts no more slabs: the block is freed to the orphans, who take any block of its class.
    if (lists.drained) return ::operator new(BlockBytes(c));
    (void)&tDrain;  // registers the thread's drain at its first pooled block
    return CutFromSlab(lists, c);
#endif
}

void BlockPool::Free(void* block, size_t bytes) noexcept {
    if (!block) return;
#ifdef VESSIN_POOL_PASS_THROUGH
    (void)bytes;
    ::operator delete(block);
#else
    const size_t c = ClassOf(bytes);
    if (c >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    Lists& lists = tLists;
    if (lists.drained) {
        Orphan(c, b, b);
        return;
    }
    (void)&tDrain;
    b->next = lists.head[c];
    lists.head[c] = b;
    lists.stirred[c] = true;
    ++lists.kept;
#endif
}

void BlockPool::SortKept() {
#ifndef VESSIN_POOL_PASS_THROUGH
    Lists& lists = tLists;
    std::vector<FreeBlock*> blocks;
    for (size_t c = 0; c < kClasses; ++c) {
        if (!lists.stirred[c]) continue;
        lists.stirred[c] = false;
        blocks.clear();
        for (FreeBlock* b = lists.head[c]; b; b = b->next) blocks.push_back(b);
        if (blocks.size() < 2) continue;
        std::sort(blocks.begin(), blocks.end());
        for (size_t i = 0; i + 1 < blocks.size(); ++i) blocks[i]->next = blocks[i + 1];
        blocks.back()->next = nullptr;
        lists.head[c] = blocks.front();
    }
#endif
}

size_t BlockPool::KeptBlocks() noexcept {
    return tLists.kept;
}

size_t BlockPoolHeapBytes() noexcept {
    Orphans& orphans = TheOrphans();
    std::lock_guard lock(orphans.mutex);
    return orphans.heapSlabBytes;
}

}  // namespace Engine
