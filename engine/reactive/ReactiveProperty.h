#pragma once

#include <memory>

#include "engine/core/Prefetch.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/ObserverList.h"

namespace Engine {

template <class T>
class ReadOnlyReactiveProperty;

namespace detail {
template <class T>
struct PropertyCore {
    T value{};
    ObserverList<T> observers;
    bool disposed = false;

    DisposablePtr Add(const std::shared_ptr<PropertyCore>& self, ObserverPtr<T> observer) {
        if (disposed) {
            observer->OnCompleted();
            return Disposable::Empty();
        }
        // The newcomer hears the current value first; a handler that changes the value from there is not
        // subscribed yet and hears only later changes.
        observer->OnNext(value);
        const auto handle = observers.Add(std::move(observer));
        return MakePooledShared<ObserverSubscription<PropertyCore, T>>(self, handle);
    }
    void Notify() {
        const T snapshot = value;
        observers.ForEach([&snapshot](const Observer<T>& o) { o.OnNext(snapshot); });
    }
};
}  // namespace detail

// A value that tells its subscribers when it changes. A subscriber gets the current value at once. Setting an
// equal value notifies nobody; SetValueAndForceNotify notifies anyway. After Dispose (idempotent) sets still
// change the value but notify nobody.
template <class T>
class ReactiveProperty : public ObservableOps<ReactiveProperty<T>, T> {
public:
    ReactiveProperty() : _core(MakePooledShared<detail::PropertyCore<T>>()) {}
    explicit ReactiveProperty(T initial) : ReactiveProperty() { _core->value = std::move(initial); }
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;
    ReactiveProperty(ReactiveProperty&&) noexcept = default;
    ReactiveProperty& operator=(ReactiveProperty&&) noexcept = default;

    const T& Value() const { return _core->value; }
    // Asks memory for the value ahead of a read or a set; reads nothing.
    void Prefetch() const { PrefetchBytes<64>(_core.get()); }
    void SetValue(T value) {
        if (_core->value == value) return;
        SetValueAndForceNotify(std::move(value));
    }
    void SetValueAndForceNotify(T value) {
        auto keep = _core;  // a handler may destroy this property
        keep->value = std::move(value);
        if (!keep->disposed) keep->Notify();
    }
    void Dispose() {
        if (_core->disposed) return;
        auto keep = _core;
        keep->disposed = true;
        keep->observers.ForEach([](const Observer<T>& o) { o.OnCompleted(); });
        keep->observers.Clear();
    }
    bool IsDisposed() const { return _core->disposed; }
    bool HasObservers() const { return !_core->observers.Empty(); }

    DisposablePtr SubscribeObserver(ObserverPtr<T> observer) const { return _core->Add(_core, std::move(observer)); }
    Observable<T> AsObservable() const {
        auto core = _core;
        return Observable<T>([core](ObserverPtr<T> o) { return core->Add(core, std::move(o)); });
    }
    ReadOnlyReactiveProperty<T> ToReadOnlyReactiveProperty() const { return ReadOnlyReactiveProperty<T>(_core); }

private:
    std::shared_ptr<detail::PropertyCore<T>> _core;
};

// A read-only view of a property: same value, same notifications.
template <class T>
class ReadOnlyReactiveProperty : public ObservableOps<ReadOnlyReactiveProperty<T>, T> {
public:
    const T& Value() const { return _core->value; }
    DisposablePtr SubscribeObserver(ObserverPtr<T> observer) const { return _core->Add(_core, std::move(observer)); }
    Observable<T> AsObservable() const {
        auto core = _core;
        return Observable<T>([core](ObserverPtr<T> o) { return core->Add(core, std::move(o)); });
    }

private:
    friend class ReactiveProperty<T>;
    explicit ReadOnlyReactiveProperty(std::shared_ptr<detail::PropertyCore<T>> core) : _core(std::move(core)) {}
    std::shared_ptr<detail::PropertyCore<T>> _core;
};

}  // namespace Engine
