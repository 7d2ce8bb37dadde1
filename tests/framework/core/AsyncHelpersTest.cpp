/*
 * Checks two helpers built on engine tasks: a delayed call that can be bound to an owner or a
 * token, and a loader that shares one load per asset name. Time advances only as the tests run
 * frames, 60 to the second, so a delay becomes an exact frame count. Outcomes are read from the
 * task's status, from GetResult, which rethrows a failure, and from counters raised in the
 * callbacks and the template factory.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/AssetException.h"
#include "engine/assets/AssetSystem.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/core/AsyncDelayUtility.h"
#include "framework/core/SampleAsyncHelper.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace std::chrono_literals;
using BrelFramework::Fw::AsyncDelayUtility;
using BrelFramework::Fw::SampleAsyncHelper;

namespace {

class AsyncHelpersTest : public Testing::EngineFixture {
protected:
    // Runs frames until the task has ended (or `maxFrames`); the frames it took.
    int RunUntilDone(const Task<void>& task, int maxFrames = 300) {
        // The frame counter is read before and after, so the result is the number of frames spent
        // here, not those since the task began.
        const int start = Time::FrameCount();
        host->RunUntil([&] { return task.IsCompleted(); }, maxFrames);
        return Time::FrameCount() - start;
    }
};

// One row of the delay table. The delay is in scaled time, so the expected frame is delay * 60 /
// timeScale.
struct DelayCase {
    const char* name;
    float timeScale;
    AsyncDelayUtility::TimeSpan delay;
    int expectedFrame;  // the frame (counted from the call) in which the action runs; -1: not within 300
    // googletest finds this by argument-dependent lookup and prints the row's name instead of its
    // raw bytes.
    friend void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }
};

class DelayCases : public AsyncHelpersTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayCases, RunsTheActionOnceAfterTheDelayInScaledTime) {
    const DelayCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    Frames(1);  // the scale applies from the next frame
    GameObject* owner = GameObject::Create("Owner");
    const int start = Time::FrameCount();
    int calls = 0;
    // Stays -1 if the action never runs, which matches the expected value of the paused row.
    int ranIn = -1;
    // Dropped at once: the call still comes.
    auto action = [&] {
        ranIn = Time::FrameCount() - start;
        ++calls;
    };
    (void)AsyncDelayUtility::InvokeAfter(owner, action, c.delay);
    host->RunUntil([&] { return calls > 0; }, 300);
    // Extra frames after the first call would bring a repeated call to light.
    Frames(5);
    EXPECT_EQ(ranIn, c.expectedFrame);
    EXPECT_EQ(calls, c.expectedFrame < 0 ? 0 : 1);
}

// 500 ms is 30 frames at normal speed, 15 at double and 60 at half. At scale 0 no scaled time
// passes, so the wait never ends. A zero delay still waits for the next frame and does not run the
// action inside the call.
INSTANTIATE_TEST_SUITE_P(Table, DelayCases,
                         ::testing::Values(DelayCase{"HalfSecond", 1.0f, 500ms, 30},
                                           DelayCase{"HalfSecondAtDoubleSpeed", 2.0f, 500ms, 15},
                                           DelayCase{"HalfSecondAtHalfSpeed", 0.5f, 500ms, 60},
                                           DelayCase{"Paused", 0.0f, 100ms, -1},
                                           DelayCase{"ZeroIsTheNextFrame", 1.0f, 0ms, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AsyncHelpersTest, AnOwnerDestroyedFirstNeverGetsTheCall) {
    GameObject* holder = GameObject::Create("Holder");
    Component* component = holder->GetTransform();
    GameObject* owner = GameObject::Create("Owner");
    int calls = 0;
    Task<void> byComponent = AsyncDelayUtility::InvokeAfter(
        component, [&] { ++calls; }, 500ms);
    Task<void> byObject = AsyncDelayUtility::InvokeAfter(
        owner, [&] { ++calls; }, 500ms);
    // Ten of the 30 frames needed, so both waits are still pending when their owners go.
    Frames(10);
    Object::Destroy(holder);
    Object::Destroy(owner);
    RunUntilDone(byComponent);
    RunUntilDone(byObject);
    // Runs past the moment at which the calls would have been due.
    Frames(40);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(byComponent.Status(), TaskStatus::Canceled);
    EXPECT_EQ(byObject.Status(), TaskStatus::Canceled);
    EXPECT_THROW(byObject.GetResult(), OperationCanceledException) << "an awaiting caller sees the cancellation";
    // A destroyed owner is a normal way for the wait to end and must not be logged as an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // The cast picks the GameObject overload; a bare nullptr would fit the Component one as well.
    Task<void> late = AsyncDelayUtility::InvokeAfter(
        static_cast<const GameObject*>(nullptr), [&] { ++calls; }, 0ms);
    RunUntilDone(late);
    EXPECT_EQ(late.Status(), TaskStatus::Canceled) << "no owner: nothing to call back";
    EXPECT_EQ(calls, 0);
}

TEST_F(AsyncHelpersTest, TheTokenFormWaitsWithoutAnActionAndFaultsWithTheActionsError) {
    // With a default token and no action this is a plain wait: 0.1 s is 6 frames.
    Task<void> empty = AsyncDelayUtility::InvokeAfterWithToken({}, nullptr, 100ms);
    EXPECT_EQ(RunUntilDone(empty), 6);
    EXPECT_EQ(empty.Status(), TaskStatus::Succeeded);

    Task<void> throwing = AsyncDelayUtility::InvokeAfterWithToken(
        {}, [] { throw std::runtime_error("broken action"); }, 100ms);
    RunUntilDone(throwing);
    EXPECT_EQ(throwing.Status(), TaskStatus::Faulted);
    EXPECT_THROW(throwing.GetResult(), std::runtime_error);

    CancellationTokenSource source;
    int calls = 0;
    Task<void> cancelled = AsyncDelayUtility::InvokeAfterWithToken(
        source.Token(), [&] { ++calls; }, 100ms);
    // Halfway through the 6 frames, so the cancellation comes before the action is due.
    Frames(3);
    source.Cancel();
    EXPECT_FALSE(cancelled.IsCompleted()) << "cancellation is seen at the wait's next poll";
    EXPECT_EQ(RunUntilDone(cancelled), 1);
    EXPECT_EQ(cancelled.Status(), TaskStatus::Canceled);
    EXPECT_EQ(calls, 0);
}

// A type the template asset can't be converted to, used to force a type mismatch.
struct NotATemplate {};

class SampleAsyncHelperTest : public AsyncHelpersTest {
protected:
    // Registers a factory that counts its runs, so `builds` tells a real load from a shared one.
    SampleAsyncHelperTest() {
        AssetSystem::Current().Catalog().AddTemplate("Samples/Row", [this] {
            ++builds;
            return GameObject::CreateTemplate("Row");
        });
    }

    // Starts the task, runs at most 10 frames and returns its result. If the load failed,
    // GetResult throws the load's error, which the tests catch around this call.
    template <class T>
    std::shared_ptr<T> Finish(Task<std::shared_ptr<T>>& task) {
        task.Start();
        host->RunUntil([&] { return task.IsCompleted(); }, 10);
        return task.GetResult();
    }

    int builds = 0;
};

TEST_F(SampleAsyncHelperTest, OneLoadPerNameSharedByEveryCallerUntilReleaseAll) {
    AssetSystem& assets = AssetSystem::Current();
    SampleAsyncHelper helper;
    helper.Preload("Samples/Row");
    helper.Preload("Samples/Row");
    // The helper holds a single reference per name, however many callers ask for it.
    EXPECT_EQ(assets.ReferenceCount("Samples/Row"), 1) << "a second preload starts nothing";

    Task<std::shared_ptr<GameObject>> first = helper.LoadObjectAsync("Samples/Row");
    Task<std::shared_ptr<GameObject>> second = helper.LoadAsync<GameObject>("Samples/Row");
    // Both are started before any frame runs, so the second caller arrives while the first may
    // still be waiting.
    first.Start();
    second.Start();
    host->RunUntil([&] { return first.IsCompleted() && second.IsCompleted(); }, 10);
    std::shared_ptr<GameObject> row = first.GetResult();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Name(), "Row");
    EXPECT_EQ(second.GetResult(), row);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(helper.Count(), 1u);

    helper.ReleaseAll();
    EXPECT_EQ(helper.Count(), 0u);
    EXPECT_EQ(assets.ReferenceCount("Samples/Row"), 0);
    // The test's own pointer would keep the template in use, so it is dropped before unused assets
    // are unloaded.
    row.reset();
    Task<void> unload = assets.UnloadUnusedAssetsAsync().ToTask();
    RunUntilDone(unload);

    Task<std::shared_ptr<GameObject>> again = helper.LoadObjectAsync("Samples/Row");
    EXPECT_TRUE(Finish(again));
    // The factory ran again, so neither the helper nor the asset system had kept the old template.
    EXPECT_EQ(builds, 2) << "after ReleaseAll a name loads afresh";
    EXPECT_EQ(assets.ReferenceCount("Samples/Row"), 1);
    helper.ReleaseAll();
}

TEST_F(SampleAsyncHelperTest, AFailedOrMismatchedLoadKeepsFailingUntilReleaseAll) {
    SampleAsyncHelper helper;
    Task<std::shared_ptr<GameObject>> missing = helper.LoadObjectAsync("Samples/Missing");
    EXPECT_THROW(Finish(missing), AssetException);
    Task<std::shared_ptr<GameObject>> missingAgain = helper.LoadObjectAsync("Samples/Missing");
    EXPECT_THROW(Finish(missingAgain), AssetException) << "the failed load is kept, not retried";
    // The failed load takes up an entry like any other and stays until ReleaseAll.
    EXPECT_EQ(helper.Count(), 1u);

    // First asked for as a template: a later load as another type gets that load and fails its conversion.
    Task<std::shared_ptr<GameObject>> row = helper.LoadObjectAsync("Samples/Row");
    EXPECT_TRUE(Finish(row));
    Task<std::shared_ptr<NotATemplate>> wrong = helper.LoadAsync<NotATemplate>("Samples/Row");
    EXPECT_THROW(Finish(wrong), WrongAssetTypeException);
    // The mismatch comes from converting the shared load; asking for another type does not build
    // the asset again.
    EXPECT_EQ(builds, 1);
    helper.ReleaseAll();
}

}  // namespace
