#pragma once

#include <coroutine>
#include <vector>

#include "engine/core/Runtime.h"

namespace Engine {

// When a waiting task is looked at: in the frame update (after the components' Update) or at the end of the frame.
enum class FrameTiming { Update, EndOfFrame };

namespace detail {
struct PromiseBase;
}

// A suspended wait that the scheduler polls once per frame at its timing. It lives in the waiting coroutine's
// frame, so waiting allocates nothing per frame.
class WaitNode {
public:
    WaitNode() = default;
    WaitNode(const WaitNode&) = delete;
    WaitNode& operator=(const WaitNode&) = delete;
    // True when the waiting coroutine should resume now.
    virtual bool Poll() = 0;
    // Asks memory for what Poll reads beyond the node itself, a couple of polls ahead; reads nothing more.
    virtual void PrefetchForPoll() const {}

protected:
    ~WaitNode() = default;

private:
    friend class TaskScheduler;
    std::coroutine_handle<> _handle;
    bool _registered = false;

public:
    void SetHandle(std::coroutine_handle<> h) { _handle = h; }
};

// Resumes waiting tasks from the frame loop, and owns the tasks nobody awaits (forgotten or dropped while
// running) until they end.
class TaskScheduler : public RuntimeService {
public:
    TaskScheduler();
    ~TaskScheduler() override;

    static TaskScheduler& Current();
    // True while the runtime (or the scheduler) is going away, or when there is no runtime: tasks are then
    // destroyed, not resumed.
    static bool TearingDown();
    static bool Exists() { return _exists; }

    void Register(WaitNode& node, FrameTiming timing);
    // For waits that end by other means than their poll (they must leave the list before resuming).
    void Unregister(WaitNode& node);
    size_t WaitingCount() const;
    size_t DetachedCount() const { return _detachedCount; }

    void AddDetached(detail::PromiseBase* promise);
    void RemoveDetached(detail::PromiseBase* promise);

private:
    void Poll(FrameTiming timing);

    std::vector<WaitNode*> _waiting[2];
    detail::PromiseBase* _detachedHead = nullptr;
    size_t _detachedCount = 0;
    Runtime::HookId _updateHook = 0;
    Runtime::HookId _endOfFrameHook = 0;
    static inline bool _destroying = false;
    static inline bool _exists = false;
    static inline TaskScheduler* _instance = nullptr;
};

}  // namespace Engine
