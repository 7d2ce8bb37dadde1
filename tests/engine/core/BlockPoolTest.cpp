/*
 * Exercises the block pool through its static calls alone: blocks are taken and given back by byte
 * count, and reuse is judged by comparing addresses and the number of kept blocks. The first three
 * tests depend on a freed block being kept, so they skip when the pool passes straight through to
 * the heap; the two thread tests hold in either build. The caller states the size again at each
 * free, and it must fall in the class of the allocation. Blocks kept from earlier work may already
 * be there, so counts are compared before and after and not with fixed numbers.
 */
#include "engine/core/BlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr bool kPassThrough = Engine::BlockPool::kPassThrough;

// The virtual destructor is needed: a delete through Pooled* then passes the size of the real
// object to the class's sized delete.
struct Pooled {
    VESSIN_BLOCK_POOLED
    virtual ~Pooled() = default;
    int a = 1;
};

// The extra 200 bytes put this type in another size class than Pooled, so a block given back under
// the base's size would not return for the next BiggerPooled.
struct BiggerPooled : Pooled {
    char payload[200] = {};
};

}  // namespace

TEST(BlockPoolTest, AFreedBlockIsReusedBySizeClassAndLargeBlocksAreNotKept) {
    if (kPassThrough) GTEST_SKIP() << "the sanitiser build sends every block to the heap";
    void* a = Engine::BlockPool::Allocate(40);
    // Counted while the block is still out, so the free below must raise it by exactly one.
    const size_t kept = Engine::BlockPool::KeptBlocks();
    Engine::BlockPool::Free(a, 40);
    EXPECT_EQ(Engine::BlockPool::KeptBlocks(), kept + 1);
    void* other = Engine::BlockPool::Allocate(100);  // another class: not the freed block
    EXPECT_NE(other, a);
    void* same = Engine::BlockPool::Allocate(33);  // 33..48 share the class of 40
    EXPECT_EQ(same, a);
    // Given back as 33 bytes though first taken as 40: both lie in 33..48, so the block belongs to
    // the same class either way.
    Engine::BlockPool::Free(same, 33);
    Engine::BlockPool::Free(other, 100);

    // One byte past the largest pooled size, so the free below must leave the kept count
    // unchanged.
    void* large = Engine::BlockPool::Allocate(Engine::BlockPool::kLargest + 1);
    const size_t keptBefore = Engine::BlockPool::KeptBlocks();
    Engine::BlockPool::Free(large, Engine::BlockPool::kLargest + 1);
    EXPECT_EQ(Engine::BlockPool::KeptBlocks(), keptBefore);
}

TEST(BlockPoolTest, ClassesDeletedThroughTheirBaseGiveBackTheirOwnSize) {
    if (kPassThrough) GTEST_SKIP() << "the sanitiser build sends every block to the heap";
    Pooled* big = new BiggerPooled();
    void* where = big;
    delete big;  // through the base: the sized delete must get BiggerPooled's size
    auto* again = new BiggerPooled();
    EXPECT_EQ(static_cast<void*>(again), where);
    auto* small = new Pooled();
    EXPECT_NE(static_cast<void*>(small), where);
    delete again;
    delete small;
}

TEST(BlockPoolTest, SortedKeptBlocksComeBackInAddressOrderAndNoneIsLost) {
    if (kPassThrough) GTEST_SKIP() << "the sanitiser build sends every block to the heap";
    constexpr size_t kBytes = 1000;  // a class little else uses
    std::vector<void*> blocks;
    for (int i = 0; i < 300; ++i) blocks.push_back(Engine::BlockPool::Allocate(kBytes));
    // Freeing in shuffled order leaves the kept blocks out of address order, which gives SortKept
    // something to do; the fixed seed makes the order repeatable.
    std::shuffle(blocks.begin(), blocks.end(), std::mt19937(5));
    for (void* b : blocks) Engine::BlockPool::Free(b, kBytes);
    const size_t kept = Engine::BlockPool::KeptBlocks();
    Engine::BlockPool::SortKept();
    // Sorting may relink blocks but must neither drop nor add one.
    EXPECT_EQ(Engine::BlockPool::KeptBlocks(), kept);
    std::vector<void*> again;
    // Takes exactly as many as were freed, so the comparison below can account for each block.
    for (size_t i = 0; i < blocks.size(); ++i) again.push_back(Engine::BlockPool::Allocate(kBytes));
    // std::less orders unrelated pointers reliably, which the bare < operator does not promise.
    EXPECT_TRUE(std::is_sorted(again.begin(), again.end(), std::less<>()));
    std::sort(blocks.begin(), blocks.end(), std::less<>());
    EXPECT_EQ(again, blocks) << "the same blocks, each once";
    for (void* b : again) Engine::BlockPool::Free(b, kBytes);
}

TEST(BlockPoolTest, BlocksMoveSafelyBetweenThreadsAndEndWithThem) {
    std::vector<void*> blocks;
    for (int i = 0; i < 64; ++i) blocks.push_back(Engine::BlockPool::Allocate(64));
    // The blocks change hands here: taken by the main thread, freed by this one. The join comes
    // before the main thread allocates again, so the two never use the pool at the same time in
    // this test.
    std::thread([&] {
        for (void* b : blocks) Engine::BlockPool::Free(b, 64);  // joins this thread's lists, drained at its end
        std::vector<void*> own;
        for (int i = 0; i < 64; ++i) own.push_back(Engine::BlockPool::Allocate(64));
        // A block handed out twice would collapse into one entry, so 64 allocations must leave 64
        // addresses.
        const std::set<void*> distinct(own.begin(), own.end());
        EXPECT_EQ(distinct.size(), own.size());
        for (void* b : own) Engine::BlockPool::Free(b, 64);
    }).join();
    // The other thread has ended and its lists with it; this thread must still be able to allocate
    // in the same class.
    void* fresh = Engine::BlockPool::Allocate(64);
    EXPECT_NE(fresh, nullptr);
    Engine::BlockPool::Free(fresh, 64);
}

TEST(BlockPoolTest, ThreadsGrowingThePoolPastSeveralRegionsGetBlocksThatNeverOverlap) {
    // Slabs of every thread are cut from shared regions of a few MiB: four threads together take well over two.
    constexpr size_t kBytes = Engine::BlockPool::kLargest;
    constexpr int kPerThread = 1500;
    // Sized before the threads start, so the reference each lambda holds stays valid and no two
    // threads push into the same vector.
    std::vector<std::vector<char*>> taken(4);
    std::vector<std::thread> threads;
    for (auto& mine : taken)
        threads.emplace_back([&mine] {
            for (int i = 0; i < kPerThread; ++i) {
                auto* b = static_cast<char*>(Engine::BlockPool::Allocate(kBytes));
                // Each block is filled with its index cut to a char, so 255 and 256 differ but 0
                // and 256 write the same byte. An overlap between two such equal blocks is left to
                // the distance check further down.
                std::fill(b, b + kBytes, static_cast<char>(i));
                mine.push_back(b);
            }
        });
    // The contents are read only after every writer is done, so a wrong byte means overlapping
    // memory and not an unfinished fill.
    for (auto& t : threads) t.join();
    std::vector<char*> all;
    for (const auto& mine : taken) {
        for (size_t i = 0; i < mine.size(); ++i)
            EXPECT_TRUE(std::all_of(mine[i], mine[i] + kBytes, [&](char c) { return c == static_cast<char>(i); }))
                << "block " << i << " was written over";
        all.insert(all.end(), mine.begin(), mine.end());
    }
    std::sort(all.begin(), all.end());
    // Neighbours in address order must lie at least one block apart; a block handed out twice
    // gives a distance of 0 and fails as well. ASSERT stops at the first bad pair instead of
    // printing up to 5999 of them.
    for (size_t i = 1; i < all.size(); ++i) ASSERT_GE(all[i] - all[i - 1], static_cast<std::ptrdiff_t>(kBytes));
    // All 6000 blocks go back from the main thread, though other threads, now ended, took them.
    for (char* b : all) Engine::BlockPool::Free(b, kBytes);
}
