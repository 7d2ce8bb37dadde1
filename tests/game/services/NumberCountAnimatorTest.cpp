/*
 * Feeds hand-made time steps to a number animator and compares the list of values it reports with
 * the expected one. Recorder joins the animator to that list, and a parameterized suite runs the
 * plain counts from a start to a target. The separate tests cover jumping, retargeting in the
 * middle of a count and setting a target without a tick.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/services/NumberCountAnimator.h"

namespace {

// The callback holds this object's address, so a Recorder must stay where it was built and not be
// copied.
struct Recorder {
    explicit Recorder(float duration = 1.0f) : animator(duration) {
        animator.AddValueChanged([this](int v) { shown.push_back(v); });
    }
    NumberCountAnimator animator;
    std::vector<int> shown;
};

struct CountCase {
    int from;
    int target;
    std::vector<float> ticks;
    std::vector<int> shown;
};

class NumberCountAnimatorCases : public ::testing::TestWithParam<CountCase> {};

TEST_P(NumberCountAnimatorCases, ShowsEachTick) {
    const CountCase& c = GetParam();
    Recorder r;
    r.animator.SetTarget(c.from);
    r.animator.JumpToTarget();
    // Jumping to the start value may report it, so the list is emptied before the count under
    // test.
    r.shown.clear();
    r.animator.SetTarget(c.target);
    for (float dt : c.ticks) r.animator.Tick(dt);
    EXPECT_EQ(r.shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, NumberCountAnimatorCases,
    ::testing::Values(
        // Under 30 units: one per tick whatever the delta; nothing once there.
        CountCase{0, 5, {0.5f, 0.0f, 9.0f, 0.1f, 0.1f, 0.1f}, {1, 2, 3, 4, 5}},
        CountCase{100, 90, std::vector<float>(12, 0.016f), {99, 98, 97, 96, 95, 94, 93, 92, 91, 90}},
        // 30 units or more: linear over the duration, truncated.
        CountCase{0, 100, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, {25, 50, 75, 100}},
        CountCase{0, 1000, {0.3f, 2.0f}, {300, 1000}}, CountCase{250, 150, {0.5f, 0.5f}, {200, 150}},
        // A negative target counts to 0.
        CountCase{3, -7, std::vector<float>(5, 0.016f), {2, 1, 0}}));

TEST(NumberCountAnimatorTest, JumpShowsTheTargetOnceAndEndsTheCount) {
    Recorder r;
    r.animator.SetTarget(500);
    r.animator.JumpToTarget();
    r.animator.Tick(1.0f);
    EXPECT_EQ(r.shown, std::vector<int>{500});
}

TEST(NumberCountAnimatorTest, ANewTargetCountsOnFromTheNumberShown) {
    Recorder r;
    r.animator.SetTarget(40);
    r.animator.Tick(0.5f);
    ASSERT_EQ(r.animator.Current(), 20);
    r.animator.SetTarget(45);  // 25 from 20: unit steps now
    for (int i = 0; i < 30; ++i) r.animator.Tick(0.5f);
    // One report of 20 plus 25 unit steps make 26; the last 5 of the 30 ticks find the target
    // reached and report nothing.
    ASSERT_EQ(r.shown.size(), 26u);
    for (int i = 1; i < 26; ++i) EXPECT_EQ(r.shown[static_cast<size_t>(i)], 20 + i);
}

TEST(NumberCountAnimatorTest, SetTargetAloneShowsNothing) {
    Recorder r(0.3f);
    r.animator.SetTarget(100);
    EXPECT_TRUE(r.shown.empty());
    r.animator.Tick(0.15f);
    EXPECT_EQ(r.shown, std::vector<int>{50});
}

}  // namespace
