/*
 * Destroys an object through its reference; the pointer form also resets that reference, and
 * accepts a null pointer.
 */
#include "game/services/SafeDestroyUtility.h"

void SafeDestroyUtility::SafeDestroy(const Engine::Ref<Engine::GameObject>& object) {
    if (Engine::GameObject* go = object.Get()) Engine::Object::Destroy(go);
}

void SafeDestroyUtility::SafeDestroy(Engine::Ref<Engine::GameObject>* variable) {
    if (!variable) return;
    SafeDestroy(*variable);
    variable->Reset();
}
