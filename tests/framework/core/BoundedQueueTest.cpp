/*
 * These tests pin down a queue that holds at most a set number of values and drops the oldest to
 * make room for a new one. A table covers filling it to different capacities, and single tests
 * cover changing the capacity, reading from an empty queue, a negative capacity and changes during
 * iteration.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/BoundedQueue.h"

using BrelFramework::Fw::BoundedQueue;

namespace {

// Reads the queue through its iterators, which leaves it unchanged, so the count and the front can
// still be checked afterwards.
template <class T>
std::vector<T> Contents(const BoundedQueue<T>& queue) {
    std::vector<T> out;
    for (const T& v : queue) out.push_back(v);
    return out;
}

struct CapacityCase {
    const char* name;
    int capacity;
    std::vector<int> added;
    std::vector<int> expected;  // oldest first
    friend void PrintTo(const CapacityCase& c, std::ostream* os) { *os << c.name; }
};

class BoundedQueueCapacity : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(BoundedQueueCapacity, KeepsTheNewestValuesOldestFirst) {
    const CapacityCase& c = GetParam();
    BoundedQueue<int> queue(c.capacity);
    for (int v : c.added) queue.Add(v);
    EXPECT_EQ(Contents(queue), c.expected);
    EXPECT_EQ(queue.Count(), static_cast<int>(c.expected.size()));
    // Peek throws on an empty queue, so the front is compared only when the case expects something
    // to remain.
    if (!c.expected.empty()) {
        EXPECT_EQ(queue.Peek(), c.expected.front());
    }
}

// With capacity 3, adding 1 to 4 drops the 1 and leaves 2, 3, 4. Capacity 0 is allowed and means
// that an added value is not kept.
INSTANTIATE_TEST_SUITE_P(Table, BoundedQueueCapacity,
                         ::testing::Values(CapacityCase{"underCapacity", 5, {1, 2, 3}, {1, 2, 3}},
                                           CapacityCase{"exactlyFull", 3, {1, 2, 3}, {1, 2, 3}},
                                           CapacityCase{"fourIntoThree", 3, {1, 2, 3, 4}, {2, 3, 4}},
                                           CapacityCase{"sixIntoFive", 5, {1, 2, 3, 4, 5, 6}, {2, 3, 4, 5, 6}},
                                           CapacityCase{"capacityZeroKeepsNothing", 0, {7, 8}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoundedQueueTest, LoweringTheCapacityShrinksByOneEntryPerAddOnly) {
    BoundedQueue<int> queue(5);
    for (int v = 1; v <= 5; ++v) queue.Add(v);
    queue.SetCapacity(2);
    EXPECT_EQ(queue.Count(), 5) << "the setter removes nothing";
    // The queue holds 5 values against a capacity of 2, and Add removes just one before it
    // appends: 1 goes, 6 comes, and the count stays 5. It does not shrink to the new capacity.
    queue.Add(6);
    EXPECT_EQ(Contents(queue), (std::vector<int>{2, 3, 4, 5, 6})) << "one in, one out";
    queue.SetCapacity(8);
    // With the capacity at 8 there is room again, so nothing is dropped and the count goes from 5
    // to 6.
    queue.Add(7);
    EXPECT_EQ(queue.Count(), 6);
}

TEST(BoundedQueueTest, DequeueAndPeekFailOnAnEmptyQueue) {
    BoundedQueue<std::string> queue(2);
    EXPECT_THROW(queue.Peek(), std::out_of_range);
    EXPECT_THROW(queue.Dequeue(), std::out_of_range);
    queue.Add("only");
    EXPECT_EQ(queue.Dequeue(), "only");
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_THROW(queue.Dequeue(), std::out_of_range);
}

TEST(BoundedQueueTest, ANegativeCapacityIsRefused) {
    EXPECT_THROW(BoundedQueue<float>(-1), std::invalid_argument);
}

TEST(BoundedQueueTest, ChangingTheQueueWhileIteratingFailsAtTheNextStep) {
    BoundedQueue<int> queue(3);
    for (int v = 1; v <= 3; ++v) queue.Add(v);
    auto it = queue.begin();
    EXPECT_EQ(*it, 1);
    queue.Add(4);  // drops 1: the deque below moved on
    // An iterator from before the change refuses both to move and to be read, instead of giving a
    // value from a shifted place. A new one works and starts at 2, now the oldest.
    EXPECT_THROW(++it, std::logic_error);
    EXPECT_THROW(*it, std::logic_error);
    auto fresh = queue.begin();
    EXPECT_EQ(*fresh, 2);
}

}  // namespace
