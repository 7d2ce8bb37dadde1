#pragma once

#include <memory>

#include "engine/reactive/Observable.h"
#include "engine/reactive/ObserverList.h"

namespace Engine {

namespace detail {
template <class T>
struct SubjectCore {
    ObserverList<T> observers;
    bool stopped = false;

    DisposablePtr Add(const std::shared_ptr<SubjectCore>& self, ObserverPtr<T> observer) {
        if (stopped) {
            observer->OnCompleted();
            return Disposable::Empty();
        }
        const auto handle = observers.Add(std::move(observer));
        return MakePooledShared<ObserverSubscription<SubjectCore, T>>(self, handle);
    }
};
}  // namespace detail

// Sends each value to the current subscribers, synchronously and in subscription order; no replay.
// After OnCompleted or Dispose, further use is ignored.
template <class T>
class Subject : public ObservableOps<Subject<T>, T> {
public:
    Subject() : _core(MakePooledShared<detail::SubjectCore<T>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    Subject(Subject&&) noexcept = default;
    Subject& operator=(Subject&&) noexcept = default;

    void OnNext(const T& value) {
        if (!_core || _core->stopped) return;
        auto keep = _core;  // a handler may destroy this subject
        keep->observers.ForEach([&value](const Observer<T>& o) { o.OnNext(value); });
    }
    // The same, for hundreds of subscribers that each do some work: asks for those a few ahead as it goes.
    void OnNextToMany(const T& value) {
        if (!_core || _core->stopped) return;
        auto keep = _core;
        keep->observers.ForEachAhead([&value](const Observer<T>& o) { o.OnNext(value); });
    }
    void OnCompleted() {
        if (!_core || _core->stopped) return;
        auto keep = _core;
        keep->stopped = true;
        keep->observers.ForEach([](const Observer<T>& o) { o.OnCompleted(); });
        keep->observers.Clear();
    }
    void OnError(std::exception_ptr error) {
        if (!_core || _core->stopped) return;
        auto keep = _core;
        keep->stopped = true;
        keep->observers.ForEach([&error](const Observer<T>& o) { o.OnError(error); });
        keep->observers.Clear();
    }
    // Drops every subscriber without telling them.
    void Dispose() {
        if (!_core) return;
        _core->stopped = true;
        _core->observers.Clear();
    }
    bool HasObservers() const { return _core && !_core->observers.Empty(); }
    bool IsDisposed() const { return !_core || _core->stopped; }

    DisposablePtr SubscribeObserver(ObserverPtr<T> observer) const {
        if (!_core) return Disposable::Empty();
        return _core->Add(_core, std::move(observer));
    }
    Observable<T> AsObservable() const {
        auto core = _core;
        return Observable<T>(
            [core](ObserverPtr<T> o) { return core ? core->Add(core, std::move(o)) : Disposable::Empty(); });
    }

private:
    std::shared_ptr<detail::SubjectCore<T>> _core;
};

}  // namespace Engine
