#pragma once

#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Disposable.h"

namespace Engine {

class Component;
class GameObject;

// Binds the disposable to the object's life: disposed when the object (the component's object) is destroyed,
// at once when it is already gone.
DisposablePtr AddTo(DisposablePtr disposable, const GameObject* owner);
DisposablePtr AddTo(DisposablePtr disposable, const Component* owner);
DisposablePtr AddTo(DisposablePtr disposable, CompositeDisposable& bag);

}  // namespace Engine
