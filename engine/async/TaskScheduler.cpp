#include "engine/async/TaskScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/async/OperationCanceledException.h"
#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"

namespace Engine {

void detail::ReportUnobserved(const std::exception_ptr& error) {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
    } catch (const std::exception& e) {
        Log::Error(std::string("Unhandled exception in a task: ") + e.what());
    } catch (...) {
        Log::Error("Unhandled exception in a task");
    }
}

TaskScheduler::TaskScheduler() {
    _destroying = false;
    _exists = true;
    _instance = this;
    Runtime& rt = Runtime::Current();
    _updateHook = rt.AddHook(FramePhase::FrameUpdate, [this] { Poll(FrameTiming::Update); });
    _endOfFrameHook = rt.AddHook(FramePhase::EndOfFrame, [this] { Poll(FrameTiming::EndOfFrame); });
}

TaskScheduler::~TaskScheduler() {
    _destroying = true;
    if (Runtime* rt = Runtime::TryCurrent()) {
        rt->RemoveHook(_updateHook);
        rt->RemoveHook(_endOfFrameHook);
    }
    // Nothing resumes any more; destroying a detached task's frame destroys the tasks it awaits with it.
    for (auto& list : _waiting) list.clear();
    while (_detachedHead) {
        detail::PromiseBase* p = _detachedHead;
        RemoveDetached(p);
        p->self.destroy();
    }
    _exists = false;
    _instance = nullptr;
    // A later runtime starts afresh; until its scheduler exists, its own teardown state answers.
    _destroying = false;
}

TaskScheduler& TaskScheduler::Current() {
    // Every suspension asks: the one live scheduler answers without a service lookup.
    if (_instance) return *_instance;
    return Runtime::Current().GetService<TaskScheduler>();
}

bool TaskScheduler::TearingDown() {
    const Runtime* rt = Runtime::TryCurrent();
    return _destroying || !rt || rt->IsTearingDown();
}

void TaskScheduler::Register(WaitNode& node, FrameTiming timing) {
    node._registered = true;
    _waiting[static_cast<int>(timing)].push_back(&node);
}

void TaskScheduler::Unregister(WaitNode& node) {
    if (!node._registered) return;
    node._registered = false;
    for (auto& list : _waiting)
        for (auto& n : list)
            if (n == &node) n = nullptr;
}

size_t TaskScheduler::WaitingCount() const {
    size_t n = 0;
    for (const auto& list : _waiting)
        n += static_cast<size_t>(std::count_if(list.begin(), list.end(), [](WaitNode* w) { return w != nullptr; }));
    return n;
}

void TaskScheduler::AddDetached(detail::PromiseBase* p) {
    p->prevDetached = nullptr;
    p->nextDetached = _detachedHead;
    if (_detachedHead) _detachedHead->prevDetached = p;
    _detachedHead = p;
    ++_detachedCount;
}

void TaskScheduler::RemoveDetached(detail::PromiseBase* p) {
    if (p->prevDetached)
        p->prevDetached->nextDetached = p->nextDetached;
    else if (_detachedHead == p)
        _detachedHead = p->nextDetached;
    else
        return;  // not in the list
    if (p->nextDetached) p->nextDetached->prevDetached = p->prevDetached;
    p->prevDetached = p->nextDetached = nullptr;
    --_detachedCount;
}

void TaskScheduler::Poll(FrameTiming timing) {
    auto& list = _waiting[static_cast<int>(timing)];
    // Waits registered while we resume others are first looked at in the next frame.
    const size_t count = list.size();
    // The waits live in their coroutines' frames, spread over memory: each is asked for a few polls ahead of its
    // own (a resumed task may add waits, so the list's size is read again; a null entry costs a useless
    // prefetch).
    constexpr size_t kPollsAhead = 4;
    constexpr size_t kPartsAhead = 2;  // what a wait reads apart from itself, once the wait has come in
    for (size_t i = 0; i < count; ++i) {
        if (i + kPollsAhead < list.size()) PrefetchBytes<2 * 64>(list[i + kPollsAhead]);
        if (i + kPartsAhead < list.size())
            if (const WaitNode* ahead = list[i + kPartsAhead]) ahead->PrefetchForPoll();
        WaitNode* node = list[i];
        if (!node) continue;
        bool ready = false;
        try {
            ready = node->Poll();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception while polling a wait: ") + e.what());
            ready = true;
        }
        if (!ready) continue;
        list[i] = nullptr;
        node->_registered = false;
        node->_handle.resume();
    }
    std::erase(list, nullptr);
}

}  // namespace Engine
