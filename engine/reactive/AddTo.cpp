/*
 * Ties a disposable to an owner: a live object disposes it from a destroy listener, a null or
 * destroyed one at once. The handle comes back in every case, so calls can be chained.
 */
#include "engine/reactive/AddTo.h"

#include "engine/core/GameObject.h"

namespace Engine {

DisposablePtr AddTo(DisposablePtr disposable, const GameObject* owner) {
    if (!disposable) return disposable;
    if (!owner || owner->LifeHandle()->object != owner) {
        disposable->Dispose();
        return disposable;
    }
    // Held strongly: callers usually drop the returned handle.
    const_cast<GameObject*>(owner)->AddDestroyListener([disposable] { disposable->Dispose(); });
    return disposable;
}

DisposablePtr AddTo(DisposablePtr disposable, const Component* owner) {
    if (!owner || owner->LifeHandle()->object != owner) {
        if (disposable) disposable->Dispose();
        return disposable;
    }
    return AddTo(std::move(disposable), owner->GetGameObject());
}

DisposablePtr AddTo(DisposablePtr disposable, CompositeDisposable& bag) {
    // The bag ignores null, and disposes the item at once if itself disposed.
    bag.Add(disposable);
    return disposable;
}

}  // namespace Engine
