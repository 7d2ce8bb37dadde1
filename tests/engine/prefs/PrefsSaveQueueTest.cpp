// The store's writer thread: one write at a time, in order; a newer save replaces one still waiting.
#include "engine/prefs/PrefsSaveQueue.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>
#include <vector>

using Engine::PrefsSaveQueue;
using Engine::PrefsWriteOutcome;

namespace {

// The sequence is left unset, because the queue fills it in from the number given to Push.
PrefsWriteOutcome Outcome(bool saved, std::string error = {}) {
    PrefsWriteOutcome outcome;
    outcome.saved = saved;
    outcome.error = std::move(error);
    return outcome;
}

std::vector<uint64_t> Sequences(const std::vector<PrefsWriteOutcome>& outcomes) {
    std::vector<uint64_t> sequences;
    for (const PrefsWriteOutcome& outcome : outcomes) sequences.push_back(outcome.sequence);
    return sequences;
}

TEST(PrefsSaveQueueTest, WritesInOrderAndANewerSaveReplacesOneStillWaiting) {
    // Two promises make the timing certain: one tells the test that the first write has begun, the
    // other holds that write until the test lets it go.
    std::promise<void> release;
    std::promise<void> firstStarted;
    std::shared_future<void> released = release.get_future().share();
    std::vector<int> written;  // only the writer's thread touches it until Wait returns
    // Declared after the variables its writes capture, so it is destroyed first and its thread has
    // ended before they go.
    PrefsSaveQueue queue;
    queue.Push(1, [&] {
        firstStarted.set_value();
        released.wait();
        written.push_back(1);
        return Outcome(true);
    });
    // Without this wait the first save might still be queued when the others arrive, and would be
    // replaced by them.
    firstStarted.get_future().wait();
    // While the first write runs, three more are asked for: only the newest is written, after the first.
    for (int n = 2; n <= 4; ++n)
        queue.Push(static_cast<uint64_t>(n), [&written, n] {
            // n is captured by value because the loop variable is gone when the write runs. Save 2
            // waits, 3 replaces it and 4 replaces 3, so only 4 gets here.
            written.push_back(n);
            return n == 4 ? Outcome(false, "disk full") : Outcome(true);
        });
    // Must come before Wait, which would otherwise block forever on the held first write.
    release.set_value();
    queue.Wait();

    EXPECT_EQ(written, (std::vector<int>{1, 4}));
    ASSERT_TRUE(queue.HasFinished());
    const std::vector<PrefsWriteOutcome> finished = queue.TakeFinished();
    EXPECT_EQ(Sequences(finished), (std::vector<uint64_t>{1, 4}));
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_TRUE(finished[0].saved);
    EXPECT_FALSE(finished[1].saved);
    EXPECT_EQ(finished[1].error, "disk full");
    // Taking the outcomes also removes them, so each is reported once.
    EXPECT_FALSE(queue.HasFinished());
    EXPECT_TRUE(queue.TakeFinished().empty());
}

TEST(PrefsSaveQueueTest, AWriteThatThrowsIsAFailureAndTheQueueGoesOn) {
    PrefsSaveQueue queue;
    // The return type is spelled out because a lambda that only throws would be deduced to return
    // void.
    queue.Push(1, []() -> PrefsWriteOutcome { throw std::runtime_error("out of memory"); });
    // Lets the first write finish, so the second push cannot replace it and both outcomes are
    // recorded.
    queue.Wait();
    queue.Push(2, [] { return Outcome(true); });
    queue.Wait();
    const std::vector<PrefsWriteOutcome> finished = queue.TakeFinished();
    ASSERT_EQ(Sequences(finished), (std::vector<uint64_t>{1, 2}));
    EXPECT_FALSE(finished[0].saved);
    EXPECT_NE(finished[0].error.find("out of memory"), std::string::npos) << finished[0].error;
    EXPECT_TRUE(finished[1].saved);
}

TEST(PrefsSaveQueueTest, EndingTheQueueWritesWhatIsStillWaiting) {
    // Lives outside the block, since the queue's destructor may still run writes that assign to
    // it.
    uint64_t lastWritten = 0;
    {
        PrefsSaveQueue queue;
        for (uint64_t n = 1; n <= 3; ++n)
            queue.Push(n, [&lastWritten, n] {
                lastWritten = n;
                return Outcome(true);
            });
    }
    // Saves 1 and 2 may or may not have been written, depending on how fast the thread started.
    // Only the last value is certain, and it can be read here because the destructor waited for
    // the write.
    EXPECT_EQ(lastWritten, 3u) << "the newest save is never dropped";
}

}  // namespace
