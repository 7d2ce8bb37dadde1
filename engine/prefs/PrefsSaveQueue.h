#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

// What became of one write of a store's files: told on the thread that takes it, never on the writer's.
struct PrefsWriteOutcome {
    uint64_t sequence = 0;
    bool saved = false;
    std::string error;                                  // why not, when not saved
    std::vector<std::filesystem::path> keptAside;       // unusable files the write moved aside
    std::vector<std::pair<LogLevel, std::string>> log;  // what to log, in order
};

// One thread that writes a store's files, one job at a time, in the order they were pushed. A job waiting to start
// is replaced by a newer one (which writes everything the older would have), never the other way round.
class PrefsSaveQueue {
public:
    using Job = std::function<PrefsWriteOutcome()>;

    PrefsSaveQueue();
    // Runs what is still waiting, then ends the thread.
    ~PrefsSaveQueue();
    PrefsSaveQueue(const PrefsSaveQueue&) = delete;
    PrefsSaveQueue& operator=(const PrefsSaveQueue&) = delete;

    void Push(uint64_t sequence, Job job);
    // Until nothing waits and nothing runs.
    void Wait();
    // Cheap enough for every frame.
    bool HasFinished() const { return _hasFinished.load(std::memory_order_acquire); }
    // The outcomes of the jobs that ran since the last take, oldest first.
    std::vector<PrefsWriteOutcome> TakeFinished();

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::optional<std::pair<uint64_t, Job>> _waiting;
    bool _running = false;
    bool _stopping = false;
    std::vector<PrefsWriteOutcome> _finished;
    std::atomic<bool> _hasFinished{false};
    std::thread _thread;  // last: starts once everything above is set
};

}  // namespace Engine
