#pragma once

#include "engine/core/Ref.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

// A stream of a widget's event: each subscription adds a listener and disposing removes it. Disposing after the
// widget is gone does nothing; the stream never completes by itself (bind it to its owner with AddTo).
template <class T, class Owner, class... Args>
Observable<T> UiEventStream(Owner* owner, UiEvent<Args...>& (Owner::*event)()) {
    Ref<Owner> ref(owner);
    return Observable<T>([ref, event](ObserverPtr<T> observer) -> DisposablePtr {
        Owner* o = ref.Get();
        if (!o) return Disposable::Empty();
        const auto id = (o->*event)().AddListener([observer](Args... args) {
            if constexpr (sizeof...(Args) == 0)
                observer->OnNext(T{});
            else
                observer->OnNext(args...);
        });
        return Disposable::Create([ref, event, id] {
            if (Owner* alive = ref.Get()) (alive->*event)().RemoveListener(id);
        });
    });
}

}  // namespace Engine
