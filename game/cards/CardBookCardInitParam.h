#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

// What a card book cell is made from.
struct CardBookCardInitParam {
    // The cell's position in the grid, 0-based.
    int Index = 0;
    Engine::Ref<Engine::Transform> Parent;
    Engine::Vector3 Scale{1.0f, 1.0f, 1.0f};
};
