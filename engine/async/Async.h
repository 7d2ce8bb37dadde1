#pragma once

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Time.h"

namespace Engine {

// Which clock a delay runs on. A scaled delay stands still while the time scale is 0.
enum class DelayType { Scaled, Unscaled, Realtime };

namespace detail {

// A wait polled once per frame; the derived awaiter says when it is over. Cancellation is seen at the next poll
// (or at once when the token was already cancelled when the wait began).
template <class Derived>
class PolledWait : public WaitNode {
public:
    PolledWait(FrameTiming timing, CancellationToken token) : _timing(timing), _token(std::move(token)) {}
    PolledWait(PolledWait&& o) noexcept : WaitNode(), _timing(o._timing), _token(std::move(o._token)) {}

    bool await_ready() {
        if (_token.IsCancellationRequested()) {
            _canceled = true;
            return true;
        }
        return false;
    }
    void await_suspend(std::coroutine_handle<> h) {
        SetHandle(h);
        _startFrame = Time::FrameCount();
        static_cast<Derived*>(this)->Begin();
        TaskScheduler::Current().Register(*this, _timing);
    }
    void await_resume() {
        if (_canceled) throw OperationCanceledException();
        if (_error) std::rethrow_exception(_error);
    }
    // Every wait first reads its token's state, which lies apart from the wait.
    void PrefetchForPoll() const final { _token.Prefetch(); }
    bool Poll() final {
        if (_token.IsCancellationRequested()) {
            _canceled = true;
            return true;
        }
        try {
            return static_cast<Derived*>(this)->Done();
        } catch (...) {
            _error = std::current_exception();
            return true;
        }
    }

protected:
    void Begin() {}
    int StartFrame() const { return _startFrame; }

private:
    FrameTiming _timing;
    CancellationToken _token;
    int _startFrame = 0;
    bool _canceled = false;
    std::exception_ptr _error;
};

class NextFrameWait : public PolledWait<NextFrameWait> {
public:
    using PolledWait::PolledWait;
    bool Done() const { return Time::FrameCount() > StartFrame(); }
};

class YieldWait : public PolledWait<YieldWait> {
public:
    using PolledWait::PolledWait;
    bool Done() const { return true; }
};

class DelayFrameWait : public PolledWait<DelayFrameWait> {
public:
    DelayFrameWait(int frames, FrameTiming timing, CancellationToken token)
        : PolledWait(timing, std::move(token)), _frames(frames) {}
    bool Done() const { return Time::FrameCount() - StartFrame() >= _frames; }

private:
    int _frames;
};

class DelayWait : public PolledWait<DelayWait> {
public:
    DelayWait(double seconds, DelayType type, FrameTiming timing, CancellationToken token)
        : PolledWait(timing, std::move(token)), _seconds(seconds), _type(type) {}
    void Begin() { _startReal = Time::RealtimeSinceStartup(); }
    bool Done() {
        // A little slack: 30 frames of 1/60 s add up to a hair under 0.5.
        constexpr double kSlack = 1e-7;
        if (_type == DelayType::Realtime) return Time::RealtimeSinceStartup() - _startReal + kSlack >= _seconds;
        // The frame in which the delay began does not count: its time had passed before.
        if (Time::FrameCount() == StartFrame()) return false;
        _elapsed += _type == DelayType::Scaled ? Time::DeltaTime() : Time::UnscaledDeltaTime();
        return _elapsed + kSlack >= _seconds;
    }

private:
    double _seconds;
    DelayType _type;
    double _elapsed = 0.0;
    double _startReal = 0.0;
};

class WaitUntilWait : public PolledWait<WaitUntilWait> {
public:
    WaitUntilWait(std::function<bool()> predicate, bool expected, FrameTiming timing, CancellationToken token)
        : PolledWait(timing, std::move(token)), _predicate(std::move(predicate)), _expected(expected) {}
    bool Done() { return _predicate() == _expected; }

private:
    std::function<bool()> _predicate;
    bool _expected;
};

}  // namespace detail

// The awaitable waits of the frame loop. Use them directly with co_await; each takes an optional token.
struct Async {
    // Resumes in the next frame (never the current one).
    static detail::NextFrameWait NextFrame(CancellationToken token = {}, FrameTiming timing = FrameTiming::Update) {
        return {timing, std::move(token)};
    }
    // Resumes at the next poll of the timing, which may be later in this frame.
    static detail::YieldWait Yield(FrameTiming timing = FrameTiming::Update, CancellationToken token = {}) {
        return {timing, std::move(token)};
    }
    static detail::NextFrameWait WaitForEndOfFrame(CancellationToken token = {}) {
        return {FrameTiming::EndOfFrame, std::move(token)};
    }
    static detail::DelayFrameWait DelayFrame(int frames, CancellationToken token = {},
                                             FrameTiming timing = FrameTiming::Update) {
        return {frames, timing, std::move(token)};
    }
    static detail::DelayWait Delay(double seconds, DelayType type = DelayType::Scaled, CancellationToken token = {},
                                   FrameTiming timing = FrameTiming::Update) {
        return {seconds, type, timing, std::move(token)};
    }
    static detail::DelayWait Delay(double seconds, CancellationToken token) {
        return {seconds, DelayType::Scaled, FrameTiming::Update, std::move(token)};
    }
    // Checks the predicate once per frame (first at the next poll) and resumes in the first frame it holds.
    static detail::WaitUntilWait WaitUntil(std::function<bool()> predicate, CancellationToken token = {},
                                           FrameTiming timing = FrameTiming::Update) {
        return {std::move(predicate), true, timing, std::move(token)};
    }
    static detail::WaitUntilWait WaitWhile(std::function<bool()> predicate, CancellationToken token = {},
                                           FrameTiming timing = FrameTiming::Update) {
        return {std::move(predicate), false, timing, std::move(token)};
    }

    static Task<void> CompletedTask() { co_return; }
    template <class T>
    static Task<T> FromResult(T value) {
        co_return value;
    }
    static Task<void> FromCanceled() {
        throw OperationCanceledException();
        co_return;
    }

    // Completes when every task has; results in input order. Fails as soon as any task fails (the others go on
    // by themselves).
    template <class T>
    static Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks);
    static Task<void> WhenAll(std::vector<Task<void>> tasks);
    template <class... Ts>
    static Task<void> WhenAll(Task<void> first, Ts&&... rest) {
        std::vector<Task<void>> all;
        all.reserve(1 + sizeof...(rest));
        all.push_back(std::move(first));
        (all.push_back(std::forward<Ts>(rest)), ...);
        return WhenAll(std::move(all));
    }
};

namespace detail {

struct WhenAllState {
    size_t remaining = 0;
    bool done = false;
    std::exception_ptr error;
    std::coroutine_handle<> waiter;

    void Finish(std::exception_ptr e) {
        --remaining;
        if (done) return;
        if (e) error = e;
        if (e || remaining == 0) {
            done = true;
            if (auto w = std::exchange(waiter, {})) w.resume();
        }
    }
    struct Awaiter {
        WhenAllState* state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> h) noexcept { state->waiter = h; }
        void await_resume() const {
            if (state->error) std::rethrow_exception(state->error);
        }
    };
};

template <class T>
Task<void> RunWhenAllChild(Task<T> task, std::shared_ptr<WhenAllState> state,
                           std::shared_ptr<std::vector<std::optional<T>>> results, size_t index) {
    std::exception_ptr error;
    try {
        T value = co_await task;
        (*results)[index].emplace(std::move(value));
    } catch (...) {
        error = std::current_exception();
    }
    state->Finish(error);
}

inline Task<void> RunWhenAllChild(Task<void> task, std::shared_ptr<WhenAllState> state, size_t) {
    std::exception_ptr error;
    try {
        co_await task;
    } catch (...) {
        error = std::current_exception();
    }
    state->Finish(error);
}

}  // namespace detail

template <class T>
Task<std::vector<T>> Async::WhenAll(std::vector<Task<T>> tasks) {
    auto state = std::make_shared<detail::WhenAllState>();
    auto results = std::make_shared<std::vector<std::optional<T>>>(tasks.size());
    state->remaining = tasks.size() + 1;  // +1 until every child is started
    for (size_t i = 0; i < tasks.size(); ++i) detail::RunWhenAllChild(std::move(tasks[i]), state, results, i).Forget();
    state->Finish(nullptr);
    co_await detail::WhenAllState::Awaiter{state.get()};
    std::vector<T> out;
    out.reserve(results->size());
    for (auto& r : *results) out.push_back(std::move(*r));
    co_return out;
}

inline Task<void> Async::WhenAll(std::vector<Task<void>> tasks) {
    auto state = std::make_shared<detail::WhenAllState>();
    state->remaining = tasks.size() + 1;
    for (size_t i = 0; i < tasks.size(); ++i) detail::RunWhenAllChild(std::move(tasks[i]), state, i).Forget();
    state->Finish(nullptr);
    co_await detail::WhenAllState::Awaiter{state.get()};
}

}  // namespace Engine
