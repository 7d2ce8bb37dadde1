/*
 * Hands write jobs to one worker thread through a single waiting slot, and hands their outcomes
 * back through a list that the caller empties. The mutex guards the slot, the flags and the list;
 * _wake rouses the worker, _idle those blocked in Wait.
 */
#include "engine/prefs/PrefsSaveQueue.h"

#include <exception>

namespace Engine {

PrefsSaveQueue::PrefsSaveQueue() : _thread([this] { Run(); }) {}

PrefsSaveQueue::~PrefsSaveQueue() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void PrefsSaveQueue::Push(uint64_t sequence, Job job) {
    {
        std::lock_guard lock(_mutex);
        // emplace destroys a job still waiting, which then leaves no outcome: push 2 and 3 while 1
        // runs, and only 1 and 3 finish.
        _waiting.emplace(sequence, std::move(job));
    }
    _wake.notify_one();
}

void PrefsSaveQueue::Wait() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return !_waiting && !_running; });
}

std::vector<PrefsWriteOutcome> PrefsSaveQueue::TakeFinished() {
    std::lock_guard lock(_mutex);
    std::vector<PrefsWriteOutcome> taken;
    taken.swap(_finished);
    _hasFinished.store(false, std::memory_order_release);
    return taken;
}

void PrefsSaveQueue::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _waiting || _stopping; });
        if (!_waiting) return;  // stopping, and nothing left to write
        const uint64_t sequence = _waiting->first;
        Job job = std::move(_waiting->second);
        _waiting.reset();
        // Set under the same lock that empties the slot, or Wait could see neither and return too
        // early.
        _running = true;
        lock.unlock();
        PrefsWriteOutcome outcome;
        // An exception leaving the thread's function would end the process.
        try {
            outcome = job();
        } catch (const std::exception& e) {
            outcome = {};
            outcome.error = std::string("the write stopped: ") + e.what();
            outcome.log.emplace_back(LogLevel::Error, "Prefs: " + outcome.error);
        } catch (...) {
            outcome = {};
            outcome.error = "the write stopped";
            outcome.log.emplace_back(LogLevel::Error, "Prefs: " + outcome.error);
        }
        outcome.sequence = sequence;
        // Frees the job's captures outside the lock and before Wait can return.
        job = nullptr;
        lock.lock();
        _running = false;
        _finished.push_back(std::move(outcome));
        _hasFinished.store(true, std::memory_order_release);
        _idle.notify_all();
    }
}

}  // namespace Engine
