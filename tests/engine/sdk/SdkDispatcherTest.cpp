/*
 * Checks when SdkDispatcher runs the answers posted to it and how SdkEvent copes with handlers
 * that change its list. A post only queues; the answer runs during a later frame, once its frames
 * and its real time have both passed, and only if its owner still exists. The event test needs no
 * frames, because Invoke calls the handlers directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/sdk/SdkDispatcher.h"
#include "engine/sdk/SdkEvent.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace Engine::Sdk;

namespace {

class SdkDispatcherTest : public Testing::EngineFixture {
protected:
    // Keeps posted answers alive for the whole test; an answer whose owner has died is skipped.
    std::shared_ptr<int> owner = std::make_shared<int>(0);
};

TEST_F(SdkDispatcherTest, AnswersComeLaterInPostingOrderAndWaitForFramesAndRealTime) {
    std::vector<std::string> got;
    auto& d = SdkDispatcher::Get();
    // A delay of zero still waits for the next frame, the same as the post without a delay: both
    // run on frame 1, in posting order.
    d.Post(
        owner, [&] { got.push_back("a@" + std::to_string(Time::FrameCount())); }, SdkDelay{0, 0.0});
    d.Post(
        owner, [&] { got.push_back("b@" + std::to_string(Time::FrameCount())); }, SdkDelay{3, 0.0});
    d.Post(
        owner, [&] { got.push_back("c@" + std::to_string(Time::FrameCount())); }, SdkDelay{1, 0.1});
    d.Post(owner, [&] { got.push_back("d@" + std::to_string(Time::FrameCount())); });
    EXPECT_TRUE(got.empty()) << "never on the caller's stack";
    Frames(10);
    // 0.1 s of real time at 1/60 s a frame is reached on frame 6.
    EXPECT_EQ(got, (std::vector<std::string>{"a@1", "d@1", "b@3", "c@6"}));
}

TEST_F(SdkDispatcherTest, AnswerPostedFromAnAnswerWaitsAFrameAndDeadOwnersAreSkipped) {
    auto& d = SdkDispatcher::Get();
    std::vector<int> frames;
    d.Post(owner, [&] {
        frames.push_back(Time::FrameCount());
        // Posted while frame 1 is handing out answers, so it runs on frame 2 and not in the same
        // pass.
        d.Post(owner, [&] { frames.push_back(Time::FrameCount()); });
    });
    auto gone = std::make_shared<int>(0);
    bool ranForGone = false;
    d.Post(gone, [&] { ranForGone = true; });
    // Drops the last reference before any frame has run, so the queued answer finds its owner
    // gone.
    gone.reset();
    Frames(3);
    EXPECT_EQ(frames, (std::vector<int>{1, 2}));
    EXPECT_FALSE(ranForGone);
}

TEST_F(SdkDispatcherTest, AThrowingAnswerIsLoggedAndTheOthersStillRun) {
    auto& d = SdkDispatcher::Get();
    bool second = false;
    // The throwing answer is posted first, so the next one runs only if the dispatcher carries on
    // after the exception.
    d.Post(owner, [] { throw std::runtime_error("boom"); });
    d.Post(owner, [&] { second = true; });
    const auto cancelled = d.Post(owner, [&] { ADD_FAILURE() << "cancelled answer ran"; });
    d.Cancel(cancelled);
    Frames(1);
    EXPECT_TRUE(second);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST(SdkEventTest, HandlersMayRemoveThemselvesAndOthersWhileRunning) {
    SdkEvent<int> e;
    std::vector<std::string> calls;
    SdkEvent<int>::Id second = 0;
    SdkEvent<int>::Id first = 0;
    // The handler removes itself and then goes on using its captures, so the event must keep it
    // alive until it returns. `second` is captured by reference because its id is assigned only
    // later. During Invoke(1) the removed second handler is already skipped, while the added one
    // waits for Invoke(2).
    first = e.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        e.Remove(first);
        e.Remove(second);
        e.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = e.Add([&](int) { calls.push_back("second"); });
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "added 2"}));
}

}  // namespace
