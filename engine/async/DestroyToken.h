#pragma once

#include "engine/async/CancellationToken.h"

namespace Engine {

class Component;
class GameObject;

// A token cancelled when the object is destroyed (the component's object, for a component). One source per
// object, made on first request. A destroyed or null object gives a token that is already cancelled.
CancellationToken GetCancellationTokenOnDestroy(const GameObject* object);
CancellationToken GetCancellationTokenOnDestroy(const Component* component);

}  // namespace Engine
