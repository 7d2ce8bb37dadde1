/*
 * Queues answers with a due frame and a due time, and hands out those that have reached both once
 * per frame from a runtime hook.
 */
#include "engine/sdk/SdkDispatcher.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine::Sdk {

SdkDispatcher::SdkDispatcher() : _runtime(&Runtime::Current()) {
    _hook = _runtime->AddHook(
        FramePhase::FrameUpdate, [this] { Deliver(); }, HookOrder);
}

SdkDispatcher::~SdkDispatcher() {
    _runtime->RemoveHook(_hook);
}

SdkDispatcher& SdkDispatcher::Get() {
    return Runtime::Current().GetService<SdkDispatcher>();
}

SdkDispatcher::Id SdkDispatcher::Post(std::weak_ptr<const void> owner, std::function<void()> fn, SdkDelay delay) {
    const Id id = _nextId++;
    // With at least one frame, an answer posted in frame 10 is due in frame 11 at the earliest,
    // whatever delay was asked.
    const int frames = std::max(1, delay.Frames);
    const double seconds = std::max(0.0, delay.Seconds);
    _pending.push_back(
        Item{id, Time::FrameCount() + frames, Time::RealtimeSinceStartup() + seconds, std::move(owner), std::move(fn)});
    return id;
}

void SdkDispatcher::Cancel(Id id) {
    _pending.erase(std::remove_if(_pending.begin(), _pending.end(), [id](const Item& i) { return i.id == id; }),
                   _pending.end());
}

void SdkDispatcher::Deliver() {
    const int frame = Time::FrameCount();
    const double now = Time::RealtimeSinceStartup() + 1e-9;
    std::vector<Item> due;
    // The stable partition keeps posting order on both sides. Due items leave _pending before any
    // of them runs, because a callback may call Post or Cancel and change that vector.
    auto keep = std::stable_partition(_pending.begin(), _pending.end(),
                                      [&](const Item& i) { return !(i.dueFrame <= frame && i.dueRealtime <= now); });
    std::move(keep, _pending.end(), std::back_inserter(due));
    _pending.erase(keep, _pending.end());
    // Answers posted while these run are due a frame later at the earliest, so they wait in _pending.
    for (Item& item : due) {
        // Checked right before each call, since an earlier answer in this batch may have destroyed
        // the owner. An empty owner counts as expired, so its answer never runs.
        if (item.owner.expired()) continue;
        try {
            item.fn();
        } catch (const std::exception& e) {
            // An exception ends only its own answer; the rest still run.
            Log::Exception(e);
        }
    }
}

}  // namespace Engine::Sdk
