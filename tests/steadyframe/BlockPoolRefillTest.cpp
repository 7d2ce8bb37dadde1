#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "engine/core/BlockPool.h"

// The operator new that counts is the steady frame test's.
#define VESSIN_ALLOCATION_COUNTER_ONLY
#include "support/CountingOperatorNew.h"

namespace {

constexpr bool kPassThrough = Engine::BlockPool::kPassThrough;

// What a fight that brings on more than it clears does to a class of blocks: it runs dry again and again.
TEST(BlockPoolRefillTest, AClassThatRunsDryAsksTheHeapForManyBlocksAtOnce) {
    if (kPassThrough) GTEST_SKIP() << "the sanitiser build sends every block to the heap";
    constexpr int kBlocks = 2000;
    std::vector<void*> blocks;
    blocks.reserve(kBlocks);
    Testing::AllocationCounter::Start();
    for (int i = 0; i < kBlocks; ++i) blocks.push_back(Engine::BlockPool::Allocate(48));
    const long fromHeap = Testing::AllocationCounter::Stop();
    EXPECT_LE(fromHeap, kBlocks * 48 / 8192) << "a few slabs, not a heap block each";
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
    for (void* b : blocks) Engine::BlockPool::Free(b, 48);
}

// A worker that ends leaves its blocks to the threads that go on (a slab is never given back to the heap, so
// its blocks must not be lost either).
TEST(BlockPoolRefillTest, AnEndedThreadsBlocksServeTheOthers) {
    if (kPassThrough) GTEST_SKIP() << "the sanitiser build sends every block to the heap";
    constexpr size_t kBytes = 1000;  // a class no other part of this test uses
    std::thread([&] {
        std::vector<void*> blocks;
        for (int i = 0; i < 40; ++i) blocks.push_back(Engine::BlockPool::Allocate(kBytes));
        for (void* b : blocks) Engine::BlockPool::Free(b, kBytes);
    }).join();
    std::vector<void*> mine;
    mine.reserve(40);
    Testing::AllocationCounter::Start();
    for (int i = 0; i < 40; ++i) mine.push_back(Engine::BlockPool::Allocate(kBytes));
    EXPECT_EQ(Testing::AllocationCounter::Stop(), 0) << "the ended thread's blocks, not the heap's";
    EXPECT_EQ(std::set<void*>(mine.begin(), mine.end()).size(), mine.size());
    for (void* b : mine) Engine::BlockPool::Free(b, kBytes);
}

}  // namespace
