#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Destroys an object that may already be gone.
class SafeDestroyUtility {
public:
    // Skips an object that is destroyed or was never set.
    static void SafeDestroy(const Engine::Ref<Engine::GameObject>& object);
    // The same, then clears the variable, also when there was nothing to destroy.
    static void SafeDestroy(Engine::Ref<Engine::GameObject>* variable);
};
