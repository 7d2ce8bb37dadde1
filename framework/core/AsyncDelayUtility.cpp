#include "framework/core/AsyncDelayUtility.h"

#include <utility>

#include "engine/async/Async.h"
#include "engine/async/DestroyToken.h"

namespace BrelFramework::Fw {

namespace {

Engine::Task<void> WaitThenInvoke(Engine::CancellationToken token, std::function<void()> action, double seconds) {
    // Cancellation is seen at the wait's next poll, never in the middle of a frame. A named wait: GCC 12 would
    // destroy a temporary's token twice.
    auto wait = Engine::Async::Delay(seconds, Engine::DelayType::Scaled, std::move(token), Engine::FrameTiming::Update);
    co_await wait;
    if (action) action();
}

}  // namespace

Engine::Task<void> AsyncDelayUtility::InvokeAfter(const Engine::Component* owner, std::function<void()> action,
                                                  TimeSpan delay) {
    // The token is taken now: an owner destroyed before the wait begins must not get the call either.
    return InvokeAfterWithToken(Engine::GetCancellationTokenOnDestroy(owner), std::move(action), delay);
}

Engine::Task<void> AsyncDelayUtility::InvokeAfter(const Engine::GameObject* owner, std::function<void()> action,
                                                  TimeSpan delay) {
    return InvokeAfterWithToken(Engine::GetCancellationTokenOnDestroy(owner), std::move(action), delay);
}

Engine::Task<void> AsyncDelayUtility::InvokeAfterWithToken(Engine::CancellationToken token,
                                                           std::function<void()> action, TimeSpan delay) {
    Engine::Task<void> task = WaitThenInvoke(std::move(token), std::move(action), delay.count());
    task.Start();
    return task;
}

}  // namespace BrelFramework::Fw
