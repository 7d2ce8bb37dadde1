/*
 * Checks the coroutine tasks and what is built on them frame by frame: delays, cancellation,
 * combined and shared tasks, object-bound tokens, routines and the pooling of coroutine frames.
 * Small free coroutines report through pointers to locals of the test, which starts them, advances
 * frames by hand and then compares. Those locals therefore have to outlive the coroutine. Tasks
 * are lazy, so nothing runs before Start, an await or Forget. Unscaled time moves 1/60 s a frame,
 * so 0.5 s is 30 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/async/Async.h"
#include "engine/async/AsyncLazy.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/DestroyToken.h"
#include "engine/async/Routine.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class TaskTest : public Testing::EngineFixture {
protected:
    // Gives up after maxFrames; the default 1000 is about 16.7 s. A failed ASSERT leaves only this
    // helper, not the calling test.
    template <class T>
    void RunUntilDone(Task<T>& task, int maxFrames = 1000) {
        task.Start();
        host->RunUntil([&] { return task.IsCompleted(); }, maxFrames);
        ASSERT_TRUE(task.IsCompleted());
    }
};

Task<int> AddAfter(int a, int b, double seconds, CancellationToken token = {}) {
    co_await Async::Delay(seconds, token);
    co_return a + b;
}

Task<int> Immediate(int v) {
    co_return v;
}

// Coroutines are free functions here: GCC 12 miscompiles co_await inside capturing lambdas.
Task<int> SetFlag(bool* ran) {
    *ran = true;
    co_return 5;
}

Task<void> RecordOrder(std::vector<std::string>* order) {
    order->push_back("before");
    const int v = co_await Immediate(4);
    order->push_back("after " + std::to_string(v));
}

Task<void> WaitFlag(bool* flag, int* resumedAt) {
    co_await Async::WaitUntil([flag] { return *flag; });
    *resumedAt = Time::FrameCount();
}

Task<void> RecordFrames(std::vector<int>* frames) {
    frames->push_back(Time::FrameCount());
    co_await Async::NextFrame();
    frames->push_back(Time::FrameCount());
    co_await Async::DelayFrame(3);
    frames->push_back(Time::FrameCount());
    co_await Async::WaitForEndOfFrame();
    frames->push_back(Time::FrameCount());
}

Task<void> CountAfter(int* done, int frames) {
    co_await Async::DelayFrame(frames);
    ++*done;
}

Task<void> SetAfter(int* result, int frames, int value) {
    co_await Async::DelayFrame(frames);
    *result = value;
}

Task<int> CountedLoad(int* starts, int frames, CancellationToken token) {
    ++*starts;
    co_await Async::DelayFrame(frames, token);
    co_return 42;
}

// Takes the task by value: the parameter lives in the coroutine's frame, so it is still there when
// the wait resumes.
Task<void> Collect(std::vector<std::string>* got, Task<std::string> t) {
    got->push_back(co_await t);
}

// Has no exit of its own. A cancelled token makes the co_await throw, which ends the loop before
// another tick is counted.
Task<void> TickEveryFrame(int* ticks, CancellationToken token) {
    for (;;) {
        co_await Async::NextFrame(token);
        ++*ticks;
    }
}

Task<void> TickEvery(int* ticks, double seconds, CancellationToken token) {
    for (;;) {
        co_await Async::Delay(seconds, token);
        ++*ticks;
    }
}

TEST_F(TaskTest, TaskIsLazyAndReturnsItsValueAfterTheDelay) {
    bool ran = false;
    Task<int> t = SetFlag(&ran);
    EXPECT_FALSE(ran);
    t.Start();
    EXPECT_TRUE(ran);
    EXPECT_EQ(t.GetResult(), 5);

    Task<int> delayed = AddAfter(2, 3, 0.5);
    RunUntilDone(delayed);
    EXPECT_EQ(delayed.GetResult(), 5);
    // The first task took no frame, so the count is the delay alone: 0.5 s at 60 frames a second.
    EXPECT_EQ(Time::FrameCount(), 30);
}

TEST_F(TaskTest, AwaitingACompletedTaskContinuesSynchronously) {
    std::vector<std::string> order;
    Task<void> t = RecordOrder(&order);
    t.Start();
    // Immediate never suspends, so the inner await and the outer task both finish inside Start,
    // with no frame run.
    EXPECT_EQ(order, (std::vector<std::string>{"before", "after 4"}));
    EXPECT_TRUE(t.IsCompleted());
}

struct CancelCase {
    const char* name;
    int cancelAtFrame;  // -1 before start; frames after start otherwise
    TaskStatus expected;
    friend void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }
};

class CancelCases : public TaskTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelCases, CancellationEndsTheTaskAsCanceled) {
    const CancelCase& c = GetParam();
    CancellationTokenSource cts;
    if (c.cancelAtFrame < 0) cts.Cancel();
    Task<int> t = AddAfter(1, 1, 0.5, cts.Token());  // 30 frames
    t.Start();
    // The cancel for frame f comes before that frame runs: with 10, ten frames pass and the
    // eleventh is the first that can see it. -1 never matches f, as its cancel was made before
    // Start.
    for (int f = 0; f < 60 && !t.IsCompleted(); ++f) {
        if (f == c.cancelAtFrame) cts.Cancel();
        Frames(1);
    }
    EXPECT_EQ(t.Status(), c.expected);
    if (c.expected == TaskStatus::Canceled) {
        EXPECT_THROW(t.GetResult(), OperationCanceledException);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CancelCases,
                         ::testing::Values(CancelCase{"before_start", -1, TaskStatus::Canceled},
                                           CancelCase{"while_waiting", 10, TaskStatus::Canceled},
                                           CancelCase{"after_completion", 45, TaskStatus::Succeeded}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskTest, CancelledWaitIsSeenAtItsNextPoll) {
    CancellationTokenSource cts;
    Task<int> t = AddAfter(1, 1, 10.0, cts.Token());
    t.Start();
    Frames(2);
    // Cancel does not resume the waiting task on the spot: the delay looks at its token when it is
    // polled in the next frame.
    cts.Cancel();
    EXPECT_FALSE(t.IsCompleted());
    Frames(1);
    EXPECT_EQ(t.Status(), TaskStatus::Canceled);
}

struct DelayCase {
    const char* name;
    DelayType type;
    float timeScale;
    double seconds;
    int expectedFrames;  // -1: never within 300 frames
    friend void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }
};

class DelayCases : public TaskTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayCases, FramesUntilTheDelayEnds) {
    const DelayCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    Frames(1);  // the scale applies from the next frame
    // Captures nothing and takes the case by value, so the coroutine's frame holds its own copy of
    // all it uses.
    auto wait = [](DelayCase dc) -> Task<void> { co_await Async::Delay(dc.seconds, dc.type); };
    Task<void> t = wait(c);
    t.Start();
    const int start = Time::FrameCount();
    // The 300 frames also bound the case that never ends: with a time scale of 0, a scaled delay
    // makes no progress at all.
    host->RunUntil([&] { return t.IsCompleted(); }, 300);
    if (c.expectedFrames < 0)
        EXPECT_FALSE(t.IsCompleted());
    else
        EXPECT_EQ(Time::FrameCount() - start, c.expectedFrames);
}

// Scaled at 1.5, a frame counts for 1.5 / 60 = 0.025 s, so 1 s takes 40 frames. Unscaled delays
// ignore the scale: 60 frames at 1.5 and when paused.
INSTANTIATE_TEST_SUITE_P(Table, DelayCases,
                         ::testing::Values(DelayCase{"scaled_1x", DelayType::Scaled, 1.0f, 1.0, 60},
                                           DelayCase{"scaled_1_5x", DelayType::Scaled, 1.5f, 1.0, 40},
                                           DelayCase{"scaled_paused", DelayType::Scaled, 0.0f, 0.1, -1},
                                           DelayCase{"unscaled_paused", DelayType::Unscaled, 0.0f, 1.0, 60},
                                           DelayCase{"unscaled_1_5x", DelayType::Unscaled, 1.5f, 1.0, 60},
                                           DelayCase{"realtime_paused", DelayType::Realtime, 0.0f, 0.5, 30},
                                           // A tiny scaled delay is "the next frame that has scaled time".
                                           DelayCase{"one_ms", DelayType::Scaled, 1.0f, 0.001, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskTest, WaitUntilResumesInTheFirstFrameThePredicateHolds) {
    bool flag = false;
    int resumedAt = -1;
    Task<void> t = WaitFlag(&flag, &resumedAt);
    t.Start();
    Frames(5);
    EXPECT_EQ(resumedAt, -1);
    struct Setter : Component {
        bool* flag = nullptr;
        void Update() override {
            if (Time::FrameCount() == 8) *flag = true;
        }
    };
    GameObject::Create("S")->AddComponent<Setter>()->flag = &flag;
    Frames(5);
    EXPECT_EQ(resumedAt, 8) << "set in Update of frame 8, seen in the same frame's frame update";
}

TEST_F(TaskTest, NextFrameNeverResumesInTheSameFrame) {
    std::vector<int> frames;
    Frames(1);
    Task<void> t = RecordFrames(&frames);
    RunUntilDone(t);
    // Started in frame 1; the next frame is 2; three more make 5; the end-of-frame wait is seen to
    // resume with the count at 6.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 5, 6}));
}

Task<int> FailAfter(int frames) {
    co_await Async::DelayFrame(frames);
    throw std::runtime_error("load failed");
    co_return 0;
}

TEST_F(TaskTest, WhenAllKeepsInputOrderAndFailsWhenOneFails) {
    std::vector<Task<int>> tasks;
    // The tasks finish in reverse order: Immediate at once, 0.1 s after about 6 frames, 0.3 s
    // after about 18. The results must still come as 1, 2, 3.
    tasks.push_back(AddAfter(1, 0, 0.3));
    tasks.push_back(AddAfter(2, 0, 0.1));
    tasks.push_back(Immediate(3));
    Task<std::vector<int>> all = Async::WhenAll(std::move(tasks));
    RunUntilDone(all);
    EXPECT_EQ(all.GetResult(), (std::vector<int>{1, 2, 3}));

    std::vector<Task<int>> failing;
    // Needs 300 frames, while the other task fails after 3. The five frames run below are enough
    // only if the first failure ends the whole.
    failing.push_back(AddAfter(1, 0, 5.0));
    failing.push_back(FailAfter(3));
    Task<std::vector<int>> bad = Async::WhenAll(std::move(failing));
    bad.Start();
    Frames(5);
    ASSERT_TRUE(bad.IsCompleted()) << "fails without waiting for the slow task";
    EXPECT_THROW(bad.GetResult(), std::runtime_error);
    Frames(400);  // the slow task ends by itself without trouble
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TaskTest, WhenAllOfVoidTasksStartsThemTogether) {
    int done = 0;
    Task<void> all = Async::WhenAll(CountAfter(&done, 2), CountAfter(&done, 4), CountAfter(&done, 3));
    RunUntilDone(all);
    EXPECT_EQ(done, 3);
    // The longest wait, 4; one after another they would take 2 + 4 + 3 = 9 frames.
    EXPECT_EQ(Time::FrameCount(), 4);
}

TEST_F(TaskTest, ForgetLogsFaultsButNotCancellation) {
    // Forget starts the task and gives up the handle, so the log is the only place left for its
    // exception.
    FailAfter(1).Forget();
    CancellationTokenSource cts;
    cts.Cancel();
    AddAfter(1, 1, 1.0, cts.Token()).Forget();
    Frames(3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "load failed"));
    EXPECT_EQ(TaskScheduler::Current().DetachedCount(), 0u);
}

TEST_F(TaskTest, DroppedRunningTaskGoesOnByItself) {
    int result = 0;
    {
        // Destroyed at the end of the block while still waiting. The coroutine runs on and writes
        // through its pointer later, so result is declared outside.
        Task<void> t = SetAfter(&result, 2, 9);
        t.Start();
    }
    Frames(3);
    EXPECT_EQ(result, 9);
}

TEST_F(TaskTest, LazySharedTaskRunsOnceForEveryAwaiter) {
    int starts = 0;
    // The lambda is no coroutine: it captures a reference but only returns the task CountedLoad
    // makes. Both awaiters get the value of that one run.
    AsyncLazy<int> lazy([&starts](CancellationToken token) { return CountedLoad(&starts, 2, token); });
    Task<int> a = lazy.GetAsync();
    Task<int> b = lazy.GetAsync();
    RunUntilDone(a);
    RunUntilDone(b);
    EXPECT_EQ(a.GetResult(), 42);
    EXPECT_EQ(b.GetResult(), 42);
    Task<int> late = lazy.GetAsync();
    late.Start();
    EXPECT_EQ(late.GetResult(), 42);
    EXPECT_EQ(starts, 1);

    // The first requester's token governs the shared work.
    CancellationTokenSource first;
    int governedStarts = 0;
    AsyncLazy<int> governed(
        [&governedStarts](CancellationToken token) { return CountedLoad(&governedStarts, 5, token); });
    // x brings the token and y has none, yet y ends as cancelled too, because both wait for the
    // same work. Two frames are too few for its normal end after 5.
    Task<int> x = governed.GetAsync(first.Token());
    Task<int> y = governed.GetAsync();
    x.Start();
    y.Start();
    first.Cancel();
    Frames(2);
    EXPECT_EQ(y.Status(), TaskStatus::Canceled);
}

TEST_F(TaskTest, CompletionSourceResumesAwaitersAtOnce) {
    TaskCompletionSource<std::string> tcs;
    std::vector<std::string> got;
    Task<void> w1 = Collect(&got, tcs.GetTask());
    Task<void> w2 = Collect(&got, tcs.GetTask());
    w1.Start();
    w2.Start();
    EXPECT_TRUE(got.empty());
    // Resumes both waiters before it returns; no frame runs in this test. The first result stays,
    // and the later attempt returns false.
    EXPECT_TRUE(tcs.TrySetResult("ok"));
    EXPECT_FALSE(tcs.TrySetResult("again"));
    EXPECT_EQ(got, (std::vector<std::string>{"ok", "ok"}));
}

TEST_F(TaskTest, DestroyTokenCancelsWaitsOfTheObject) {
    GameObject* go = GameObject::Create("Owner");
    CancellationToken token = GetCancellationTokenOnDestroy(go);
    EXPECT_EQ(token, GetCancellationTokenOnDestroy(go->GetTransform())) << "one source per object";
    Task<int> t = AddAfter(1, 1, 100.0, token);
    t.Start();
    Frames(2);
    Object::Destroy(go);
    Frames(2);
    EXPECT_EQ(t.Status(), TaskStatus::Canceled);

    GameObject* asleep = GameObject::Create("Asleep");
    asleep->SetActive(false);
    CancellationToken t2 = GetCancellationTokenOnDestroy(asleep);
    Object::Destroy(asleep);
    Frames(1);
    EXPECT_TRUE(t2.IsCancellationRequested()) << "an object that never woke still cancels";
    // No object counts as one already destroyed: the token comes back cancelled. The cast picks
    // the overload for GameObject.
    EXPECT_TRUE(GetCancellationTokenOnDestroy(static_cast<GameObject*>(nullptr)).IsCancellationRequested());
}

// An object's entry leaves the registry with the object, and the objects made next take the pooled life blocks
// (the registry's keys) of those gone: each must get a token of its own, cancelled by its own destroy only.
TEST_F(TaskTest, DestroyTokensOfObjectsMadeAfterOthersWentAreTheirOwn) {
    // Later rounds can reuse the blocks freed by earlier ones. All objects of a round are
    // destroyed before it ends, so no callback is left to write to that round's calls.
    for (int round = 0; round < 3; ++round) {
        std::vector<GameObject*> objects;
        std::vector<CancellationToken> tokens;
        std::vector<int> calls(8, 0);
        for (int i = 0; i < 8; ++i) {
            objects.push_back(GameObject::Create("Owner"));
            tokens.push_back(GetCancellationTokenOnDestroy(objects.back()));
            tokens.back().Register([&calls, i] { ++calls[static_cast<size_t>(i)]; });
        }
        for (size_t i = 0; i < tokens.size(); ++i) {
            EXPECT_FALSE(tokens[i].IsCancellationRequested()) << round << " " << i;
            for (size_t j = 0; j < i; ++j) EXPECT_FALSE(tokens[i] == tokens[j]) << round << " " << i << " " << j;
        }
        // Destroys the even half first: only their callbacks may run, and the tokens of the living
        // odd ones must stay untouched. After the second half all counts are exactly 1, so none
        // fired twice.
        for (size_t i = 0; i < objects.size(); i += 2) Object::Destroy(objects[i]);
        Frames(1);
        EXPECT_EQ(calls, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0})) << round;
        for (size_t i = 1; i < objects.size(); i += 2) Object::Destroy(objects[i]);
        Frames(1);
        EXPECT_EQ(calls, std::vector<int>(8, 1)) << round;
        for (const CancellationToken& t : tokens) EXPECT_TRUE(t.IsCancellationRequested()) << round;
    }
}

// A parent's OnDestroy may ask for the token of a child already through its destroy listeners: nothing cancels
// that one, and the child's life block goes on to serve objects made later. Those must still get tokens of their
// own that their destroy cancels.
TEST_F(TaskTest, ALateTokenOfAGoneChildIsCancelledAndDoesNotPassToTheObjectsMadeNext) {
    struct AsksChild : Component {
        GameObject* child = nullptr;
        CancellationToken* late = nullptr;
        void OnDestroy() override { *late = GetCancellationTokenOnDestroy(child); }
    };
    CancellationToken late;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->GetTransform()->SetParent(parent->GetTransform());
    // Makes the child's token exist before the destroy, so that the child has one to cancel on its
    // way; the parent's OnDestroy then asks again, late.
    GetCancellationTokenOnDestroy(child);
    AsksChild* asks = parent->AddComponent<AsksChild>();
    asks->child = child;
    asks->late = &late;
    Object::Destroy(parent);
    Frames(3);
    ASSERT_TRUE(late.CanBeCanceled());
    EXPECT_TRUE(late.IsCancellationRequested()) << "asked for as the child was going";
    std::vector<GameObject*> next;
    std::vector<CancellationToken> tokens;
    // Enough objects that the gone child's pooled block is likely to be taken by one of them. A
    // leftover entry would show as a cancelled token or one equal to late.
    for (int i = 0; i < 16; ++i) {
        next.push_back(GameObject::Create("Next"));
        tokens.push_back(GetCancellationTokenOnDestroy(next.back()));
        EXPECT_FALSE(tokens.back().IsCancellationRequested()) << i;
        EXPECT_FALSE(tokens.back() == late) << i;
    }
    for (GameObject* go : next) Object::Destroy(go);
    Frames(1);
    for (size_t i = 0; i < tokens.size(); ++i) EXPECT_TRUE(tokens[i].IsCancellationRequested()) << i;
}

TEST_F(TaskTest, LinkedTokensAndCallbacks) {
    CancellationTokenSource a, b;
    // Cancellation flows from either source to the linked one, not back or across: cancelling b
    // leaves a alone.
    auto linked = CancellationTokenSource::CreateLinkedTokenSource({a.Token(), b.Token()});
    std::vector<std::string> calls;
    auto reg = linked.Token().Register([&calls] { calls.push_back("linked"); });
    auto gone = b.Token().Register([&calls] { calls.push_back("never"); });
    // Has to come before the cancel; a disposed registration is no longer called.
    gone.Dispose();
    b.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_FALSE(a.IsCancellationRequested());
    EXPECT_EQ(calls, (std::vector<std::string>{"linked"}));
    EXPECT_THROW(linked.Token().ThrowIfCancellationRequested(), OperationCanceledException);
    EXPECT_FALSE(CancellationToken::None().CanBeCanceled());
}

TEST_F(TaskTest, RoutineStopsWithItsOwnerOrWhenAsked) {
    GameObject* go = GameObject::Create("Owner");
    int ticks = 0;
    Routine r =
        Routine::Start(go->GetTransform(), [&ticks](CancellationToken token) { return TickEveryFrame(&ticks, token); });
    Frames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(r.IsRunning());
    Object::Destroy(go);
    Frames(3);
    // Up to one more tick is allowed, since the routine may still run once in the frame in which
    // the object goes.
    EXPECT_LE(ticks, 4);
    EXPECT_FALSE(r.IsRunning());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    int other = 0;
    Routine s = Routine::Start(GameObject::Create("B")->GetTransform(),
                               [&other](CancellationToken token) { return TickEvery(&other, 0.1, token); });
    // A tick takes 0.1 s, or 6 frames, so 13 frames give ticks at about 6 and 12. Without Stop the
    // next would come near 18, well inside the 30 frames that follow.
    Frames(13);
    s.Stop();
    Frames(30);
    EXPECT_EQ(other, 2);
}

TEST_F(TaskTest, PendingTasksAreFreedWhenTheRuntimeEnds) {
    // Checked by the sanitiser build: nothing leaks, nothing resumes after the scheduler is gone.
    AddAfter(1, 2, 1000.0).Forget();
    TaskCompletionSource<int> never;
    // The source is never completed, so this task is still waiting when the runtime ends.
    auto waiter = [](Task<int> t) -> Task<void> { co_await t; };
    waiter(never.GetTask()).Forget();
    Frames(2);
    EXPECT_EQ(TaskScheduler::Current().DetachedCount(), 2u);
}

TEST_F(TaskTest, AFinishedTaskGivesItsFrameBackForTheNextOne) {
    if (Engine::BlockPool::kPassThrough) GTEST_SKIP() << "the sanitiser build sends every block to the heap";
    // Warm up: the first frame of its size may come from the heap.
    {
        Task<int> t = Immediate(1);
        t.Start();
        EXPECT_EQ(t.GetResult(), 1);
    }
    const size_t kept = BlockPool::KeptBlocks();
    {
        // The coroutine frame is allocated by the call, not by Start, so the count of kept blocks
        // falls already here.
        Task<int> t = Immediate(2);
        EXPECT_EQ(BlockPool::KeptBlocks(), kept - 1) << "the new frame takes the freed block";
        t.Start();
        EXPECT_EQ(t.GetResult(), 2);
    }
    EXPECT_EQ(BlockPool::KeptBlocks(), kept) << "and gives it back";

    // A task that waits across frames too.
    Task<int> waiting = AddAfter(1, 2, 0.0);
    RunUntilDone(waiting);
    EXPECT_EQ(waiting.GetResult(), 3);
    // Assigning an empty task destroys the finished one and gives back its frame, which the next
    // AddAfter, with a frame of the same size, takes.
    waiting = {};
    const size_t keptAfter = BlockPool::KeptBlocks();
    Task<int> again = AddAfter(3, 4, 0.0);
    EXPECT_EQ(BlockPool::KeptBlocks(), keptAfter - 1);
    RunUntilDone(again);
    EXPECT_EQ(again.GetResult(), 7);
}

// Pools are per thread: a frame made on one thread and ended on another joins that thread's lists, and a worker
// that makes and ends its own tasks gives its blocks back to the heap when it ends (the sanitiser build checks).
TEST_F(TaskTest, TasksEndedOnAnotherThreadFreeTheirFramesThere) {
    Task<int> madeHere = Immediate(5);
    int fromWorker = 0;
    int ownSum = 0;
    std::thread worker([&] {
        madeHere.Start();
        fromWorker = madeHere.GetResult();
        // Ends the frame on the worker; without this it would be freed by the main thread when the
        // test returns.
        madeHere = {};
        for (int i = 0; i < 100; ++i) {
            Task<int> own = Immediate(i);
            own.Start();
            ownSum += own.GetResult();
        }
    });
    worker.join();
    EXPECT_EQ(fromWorker, 5);
    // The sum of 0 to 99 is 99 * 100 / 2 = 4950.
    EXPECT_EQ(ownSum, 4950);
    EXPECT_FALSE(madeHere.IsValid());

    // Made on a worker, ended here.
    Task<int> madeThere;
    // Only the call happens on the maker thread: the body is lazy and first runs after the join,
    // on the main thread.
    std::thread maker([&] { madeThere = Immediate(8); });
    maker.join();
    madeThere.Start();
    EXPECT_EQ(madeThere.GetResult(), 8);
    madeThere = {};
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
