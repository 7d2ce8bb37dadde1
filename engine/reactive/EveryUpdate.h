#pragma once

#include "engine/reactive/Observable.h"

namespace Engine {

class Component;

// The global every-frame stream: the frame count, once per frame in the frame update, before the continuations
// of waiting tasks.
Observable<long long> EveryUpdate();

// Every frame while the component is active and enabled; completes when its object is destroyed.
Observable<long long> UpdateAsObservable(const Component* component);

}  // namespace Engine
