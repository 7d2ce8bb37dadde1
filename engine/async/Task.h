#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/async/OperationCanceledException.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/BlockPool.h"

namespace Engine {

template <class T = void>
class Task;

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

namespace detail {

// Logs a fault nobody observed; a cancellation is an expected end and stays quiet.
void ReportUnobserved(const std::exception_ptr& error);

struct PromiseBase {
    // A fight starts and ends coroutines all the time: their frames reuse the blocks of the ones that ended.
    VESSIN_BLOCK_POOLED

    std::coroutine_handle<> continuation;
    std::coroutine_handle<> self;
    std::exception_ptr exception;
    bool started = false;
    bool detached = false;
    bool observed = false;
    PromiseBase* prevDetached = nullptr;
    PromiseBase* nextDetached = nullptr;

    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            PromiseBase& p = h.promise();
            if (p.continuation) return p.continuation;
            if (p.detached) {
                if (TaskScheduler::Exists()) TaskScheduler::Current().RemoveDetached(&p);
                ReportUnobserved(p.exception);
                h.destroy();
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

}  // namespace detail

// How a coroutine holds its object across a wait (a component takes a Ref, a disposed service a raw pointer with
// the token its Dispose cancels, a shared object a shared or weak pointer), and who throws and who logs:
// engine/async/README.md.
//
// GCC 12 coroutine pitfalls to avoid in this code base:
// - no co_await inside a capturing lambda: write a free function and pass what it needs;
// - no co_await inside a ternary or a function argument, and no `co_return co_await x` (await into a local);
// - no temporary with a destructor inside a co_await expression, such as a lambda capturing a shared_ptr or a
//   string passed to WaitUntil: GCC destroys it twice. Build the wait in a named local and await that, or
//   capture only plain pointers and numbers.
//
// A lazy coroutine that runs on the main thread: its body starts when it is first awaited, started or
// forgotten, and it resumes only from the frame loop (or synchronously when what it awaits completes).
// Await a task once. A task dropped while it runs goes on by itself, like a forgotten one.
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : _h(h) {}
    Task(Task&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Release();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool IsValid() const { return static_cast<bool>(_h); }
    bool IsCompleted() const { return _h && _h.done(); }
    TaskStatus Status() const {
        if (!_h || !_h.done()) return TaskStatus::Pending;
        const auto& e = _h.promise().exception;
        if (!e) return TaskStatus::Succeeded;
        try {
            std::rethrow_exception(e);
        } catch (const OperationCanceledException&) {
            return TaskStatus::Canceled;
        } catch (...) {
            return TaskStatus::Faulted;
        }
    }

    // Runs the body now, up to its first wait; the task can still be awaited later.
    Task& Start() & {
        if (_h && !_h.promise().started) {
            _h.promise().started = true;
            _h.resume();
        }
        return *this;
    }
    Task&& Start() && { return std::move(Start()); }

    // Runs the task with nobody awaiting it: cancellation is swallowed, any other fault is logged.
    void Forget() && {
        if (!_h) return;
        Handle h = std::exchange(_h, {});
        auto& p = h.promise();
        if (h.done()) {
            detail::ReportUnobserved(p.exception);
            h.destroy();
            return;
        }
        p.detached = true;
        TaskScheduler::Current().AddDetached(&p);
        if (!p.started) {
            p.started = true;
            h.resume();  // may finish and free itself
        }
    }

    // The result of a completed task (rethrows its fault); for tests and synchronous completions.
    decltype(auto) GetResult() {
        if (!_h || !_h.done()) throw std::logic_error("The task has not completed");
        _h.promise().observed = true;
        if (_h.promise().exception) std::rethrow_exception(_h.promise().exception);
        if constexpr (!std::is_void_v<T>) return std::move(*_h.promise().value);
    }

    struct Awaiter {
        Handle h;
        bool await_ready() const noexcept { return !h || h.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
            auto& p = h.promise();
            p.continuation = awaiting;
            if (!p.started) {
                p.started = true;
                return h;
            }
            return std::noop_coroutine();
        }
        T await_resume() {
            if (!h) throw std::logic_error("Awaiting an empty task");
            auto& p = h.promise();
            p.observed = true;
            p.continuation = nullptr;
            if (p.exception) std::rethrow_exception(p.exception);
            if constexpr (!std::is_void_v<T>) return std::move(*p.value);
        }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{_h}; }
    Awaiter operator co_await() const&& noexcept { return Awaiter{_h}; }

private:
    void Release() {
        if (!_h) return;
        Handle h = std::exchange(_h, {});
        auto& p = h.promise();
        if (!p.started) {
            h.destroy();
        } else if (h.done()) {
            if (!p.observed) detail::ReportUnobserved(p.exception);
            h.destroy();
        } else if (TaskScheduler::TearingDown()) {
            h.destroy();
        } else {
            // Still running: it finishes on its own. Whoever awaited it is going away.
            p.continuation = nullptr;
            p.detached = true;
            TaskScheduler::Current().AddDetached(&p);
        }
    }

    Handle _h;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
    self = std::coroutine_handle<Promise<T>>::from_promise(*this);
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    self = std::coroutine_handle<Promise<void>>::from_promise(*this);
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
}  // namespace detail

}  // namespace Engine
