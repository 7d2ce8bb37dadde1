#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Where the player character stands: the battle screen's player anchor.
class PlayerInitParam {
public:
    explicit PlayerInitParam(Engine::Transform* parent) : _parent(parent) {}
    Engine::Transform* Parent() const { return _parent.Get(); }

private:
    Engine::Ref<Engine::Transform> _parent;
};
