#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"

namespace Engine::Sdk {

// How long a stand-in takes to answer: at least `Frames` frames (never fewer than one, so no answer is ever
// given on the caller's stack) and at least `Seconds` of real time.
struct SdkDelay {
    int Frames = 1;
    double Seconds = 0.0;
};

// Delivers the stand-ins' answers on the main thread, in the frame-update phase, in the order they were posted.
// A posted answer whose owner has gone is dropped, so a stand-in may die with answers still queued.
class SdkDispatcher : public RuntimeService {
public:
    using Id = std::uint64_t;

    SdkDispatcher();
    ~SdkDispatcher() override;
    SdkDispatcher(const SdkDispatcher&) = delete;
    SdkDispatcher& operator=(const SdkDispatcher&) = delete;

    // The dispatcher of the current runtime.
    static SdkDispatcher& Get();

    Id Post(std::weak_ptr<const void> owner, std::function<void()> fn, SdkDelay delay = {});
    void Cancel(Id id);
    size_t PendingCount() const { return _pending.size(); }

    // Before the tasks' own continuations, so a task polling a stand-in sees its answer in the same frame.
    static constexpr int HookOrder = -100;

private:
    struct Item {
        Id id;
        int dueFrame;
        double dueRealtime;
        std::weak_ptr<const void> owner;
        std::function<void()> fn;
    };
    void Deliver();

    Runtime* _runtime;
    Runtime::HookId _hook;
    Id _nextId = 1;
    std::vector<Item> _pending;
};

}  // namespace Engine::Sdk
