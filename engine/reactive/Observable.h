/*
 * Builds streams out of stored subscribe functions: an operator does no work on the source until
 * someone subscribes, and then subscribes to it with an observer that treats each value and passes
 * the result down. Values, completion and errors travel down through observer calls, while
 * disposal travels up through the returned DisposablePtr. Counters and remembered values are
 * created inside the subscribe function, so two subscribers to one Skip or Take count separately.
 * That state has no lock, so values for one subscription must not arrive on two threads at once.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observer.h"

namespace Engine {

template <class T>
class Observable;

// A value with no information, for streams that only say "it happened".
struct Unit {
    // Any two Units are equal, so a ReactiveProperty<Unit> notifies only through
    // SetValueAndForceNotify.
    bool operator==(const Unit&) const = default;
};

template <class T>
struct Pair {
    T Previous;
    T Current;
};

namespace detail {
// The frame stream and clock the time-based operators use (defined in EveryUpdate.cpp).
Observable<long long> FrameStream();
double OperatorClock(bool unscaled);
}  // namespace detail

// The operators every stream offers. Derived provides SubscribeObserver and AsObservable.
template <class Derived, class T>
class ObservableOps {
public:
    // Packs the three handlers into one observer. Without onError, an error that reaches it is
    // rethrown into whoever emitted it.
    DisposablePtr Subscribe(PooledFunction<void(const T&)> onNext, PooledFunction<void()> onCompleted = {},
                            PooledFunction<void(std::exception_ptr)> onError = {}) const {
        return Self().SubscribeObserver(MakePooledShared<const Observer<T>>(
            Observer<T>{std::move(onNext), std::move(onCompleted), std::move(onError)}));
    }

    // Leaves out the first `count` values.
    Observable<T> Skip(int count) const;
    // Passes the first `count` values, then completes.
    Observable<T> Take(int count) const;
    Observable<T> Where(std::function<bool(const T&)> predicate) const;
    // R is decayed, so a selector that returns a reference still gives a stream of values.
    template <class F, class R = std::decay_t<std::invoke_result_t<F, const T&>>>
    Observable<R> Select(F selector) const;
    // (previous, current) for every value after the first.
    Observable<Pair<T>> Pairwise() const;
    // A value passes once `seconds` went by without a newer one (scaled engine time unless `unscaled`).
    Observable<T> Debounce(double seconds, bool unscaled = false) const;
    template <class... Others>
    Observable<T> Merge(const Others&... others) const;
    Observable<Unit> AsUnitObservable() const;

private:
    // Valid only because Derived passes itself as the template argument; it gives access to
    // Derived's methods without virtual calls.
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

// A stream described by what subscribing does.
template <class T>
class Observable : public ObservableOps<Observable<T>, T> {
public:
    using SubscribeFn = std::function<DisposablePtr(ObserverPtr<T>)>;
    // Has no subscribe function: subscribers hear nothing, not even completion, unlike with
    // Empty(), which completes at once.
    Observable() = default;
    explicit Observable(SubscribeFn subscribe) : _subscribe(std::move(subscribe)) {}

    DisposablePtr SubscribeObserver(ObserverPtr<T> observer) const {
        return _subscribe ? _subscribe(std::move(observer)) : Disposable::Empty();
    }
    Observable<T> AsObservable() const { return *this; }

    static Observable<T> Empty() {
        return Observable<T>([](ObserverPtr<T> o) {
            o->OnCompleted();
            return Disposable::Empty();
        });
    }

private:
    SubscribeFn _subscribe;
};

// ---- operators

template <class Derived, class T>
Observable<Unit> ObservableOps<Derived, T>::AsUnitObservable() const {
    return Select([](const T&) { return Unit{}; });
}

namespace detail {
// Builds the observer for operators that keep the value type: completion and errors go to the
// downstream unchanged, and only the handling of values differs.
template <class T, class OnNext>
ObserverPtr<T> Forwarding(ObserverPtr<T> downstreamCompletion, OnNext onNext) {
    return MakePooledShared<const Observer<T>>(
        Observer<T>{std::move(onNext), [d = downstreamCompletion] { d->OnCompleted(); },
                    [d = downstreamCompletion](std::exception_ptr e) { d->OnError(e); }});
}
}  // namespace detail

template <class Derived, class T>
Observable<T> ObservableOps<Derived, T>::Skip(int count) const {
    // The closure keeps this copy instead of `this`, so the new stream does not refer back to the
    // object the operator was called on.
    Observable<T> source = Self().AsObservable();
    return Observable<T>([source, count](ObserverPtr<T> down) {
        // Behind a pointer because the handler's own captures are const and could not be counted
        // up. With count 2 the first two values raise it to 1 and 2, and the third finds 2 < 2
        // false and passes.
        auto seen = MakePooledShared<int>(0);
        return source.SubscribeObserver(detail::Forwarding<T>(down, [down, seen, count](const T& v) {
            if (*seen < count) {
                ++*seen;
                return;
            }
            down->OnNext(v);
        }));
    });
}

template <class Derived, class T>
Observable<T> ObservableOps<Derived, T>::Take(int count) const {
    Observable<T> source = Self().AsObservable();
    return Observable<T>([source, count](ObserverPtr<T> down) -> DisposablePtr {
        // Completes without subscribing to the source; the countdown below would step past zero
        // from such a start and never end.
        if (count <= 0) {
            down->OnCompleted();
            return Disposable::Empty();
        }
        struct State {
            int left;
            DisposablePtr upstream;
            bool done = false;
        };
        auto state = MakePooledShared<State>(State{count, nullptr});
        auto upstream = source.SubscribeObserver(detail::Forwarding<T>(down, [down, state](const T& v) {
            // Drops values that the source still sends after the last one, for instance while
            // SubscribeObserver is still running.
            if (state->done) return;
            down->OnNext(v);
            if (--state->left == 0) {
                state->done = true;
                down->OnCompleted();
                // Null while the source is still inside SubscribeObserver, as when a
                // ReactiveProperty delivers its current value to Take(1); the check after the
                // subscription disposes it in that case.
                if (state->upstream) state->upstream->Dispose();
            }
        }));
        state->upstream = upstream;
        if (state->done) upstream->Dispose();
        return upstream;
    });
}

template <class Derived, class T>
Observable<T> ObservableOps<Derived, T>::Where(std::function<bool(const T&)> predicate) const {
    Observable<T> source = Self().AsObservable();
    return Observable<T>([source, predicate](ObserverPtr<T> down) {
        return source.SubscribeObserver(detail::Forwarding<T>(down, [down, predicate](const T& v) {
            if (predicate(v)) down->OnNext(v);
        }));
    });
}

template <class Derived, class T>
template <class F, class R>
Observable<R> ObservableOps<Derived, T>::Select(F selector) const {
    Observable<T> source = Self().AsObservable();
    return Observable<R>([source, selector](ObserverPtr<R> down) {
        // Forwarding does not fit here: the source's observer takes T while the downstream takes
        // R.
        return source.SubscribeObserver(MakePooledShared<const Observer<T>>(
            Observer<T>{[down, selector](const T& v) { down->OnNext(selector(v)); }, [down] { down->OnCompleted(); },
                        [down](std::exception_ptr e) { down->OnError(e); }}));
    });
}

template <class Derived, class T>
Observable<Pair<T>> ObservableOps<Derived, T>::Pairwise() const {
    Observable<T> source = Self().AsObservable();
    return Observable<Pair<T>>([source](ObserverPtr<Pair<T>> down) {
        // Empty until the first value, which is only stored: 1, 4, 9 gives (1, 4) and (4, 9), and
        // a single value gives nothing.
        auto previous = MakePooledShared<std::optional<T>>();
        return source.SubscribeObserver(MakePooledShared<const Observer<T>>(
            Observer<T>{[down, previous](const T& v) {
                            if (*previous) {
                                // Copied before `previous` is overwritten, and `previous` is
                                // updated before the handler runs, so a value emitted from inside
                                // the handler pairs with this one.
                                Pair<T> p{**previous, v};
                                *previous = v;
                                down->OnNext(p);
                            } else {
                                *previous = v;
                            }
                        },
                        [down] { down->OnCompleted(); }, [down](std::exception_ptr e) { down->OnError(e); }}));
    });
}

// Keeps only the newest value and polls the clock once per frame, so delivery falls on a frame
// update. With 0.5 seconds, values at 1.0 and 1.3 set `due` to 1.5 and then 1.8; the first is
// overwritten, and the second passes on the first frame at or after 1.8.
template <class Derived, class T>
Observable<T> ObservableOps<Derived, T>::Debounce(double seconds, bool unscaled) const {
    Observable<T> source = Self().AsObservable();
    return Observable<T>([source, seconds, unscaled](ObserverPtr<T> down) {
        struct State {
            std::optional<T> pending;
            double due = 0.0;
        };
        auto state = MakePooledShared<State>();
        auto bag = MakePooledShared<CompositeDisposable>();
        bag->Add(source.SubscribeObserver(MakePooledShared<const Observer<T>>(
            Observer<T>{[state, seconds, unscaled](const T& v) {
                            state->pending = v;
                            state->due = detail::OperatorClock(unscaled) + seconds;
                        },
                        [down, state] {
                            // A value still pending is delivered before completion without waiting
                            // out its time. The exchange empties `pending` before the handler
                            // runs, so the same value cannot be sent twice.
                            if (state->pending) down->OnNext(*std::exchange(state->pending, std::nullopt));
                            down->OnCompleted();
                        },
                        [down](std::exception_ptr e) { down->OnError(e); }})));
        bag->Add(detail::FrameStream().Subscribe([down, state, unscaled](const long long&) {
            // The small margin lets a frame count as due when rounding leaves the clock a hair
            // short of `due`.
            if (state->pending && detail::OperatorClock(unscaled) + 1e-7 >= state->due)
                down->OnNext(*std::exchange(state->pending, std::nullopt));
        }));
        return std::static_pointer_cast<IDisposable>(bag);
    });
}

template <class Derived, class T>
template <class... Others>
Observable<T> ObservableOps<Derived, T>::Merge(const Others&... others) const {
    // This stream comes first, then the others in argument order; they are subscribed in that
    // order, so values sent on subscribing arrive in it too.
    std::vector<Observable<T>> sources{Self().AsObservable(), others.AsObservable()...};
    return Observable<T>([sources](ObserverPtr<T> down) {
        auto bag = MakePooledShared<CompositeDisposable>();
        // Starts at the full number of sources before the first subscription. With three sources,
        // one that completes while being subscribed lowers it to 2 and does not end the merged
        // stream early.
        auto remaining = MakePooledShared<size_t>(sources.size());
        for (const auto& s : sources) {
            bag->Add(s.SubscribeObserver(
                MakePooledShared<const Observer<T>>(Observer<T>{[down](const T& v) { down->OnNext(v); },
                                                                [down, remaining] {
                                                                    if (--*remaining == 0) down->OnCompleted();
                                                                },
                                                                [down](std::exception_ptr e) { down->OnError(e); }})));
        }
        // Disposing the bag ends the subscriptions to all the sources together.
        return std::static_pointer_cast<IDisposable>(bag);
    });
}

}  // namespace Engine
