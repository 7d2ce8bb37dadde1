/*
 * Destroys its own game object as soon as it wakes.
 */
#include "game/cards/FingerView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

void FingerView::Awake() {
    Engine::Object::Destroy(GetGameObject());
}
