#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/master/CardData.h"

// What a deck list card is made from.
struct ReadCardInitParam {
    CardData::Ptr Card;
    int Index = 0;
    Engine::Ref<Engine::Transform> Parent;
    Engine::Vector3 Scale{1.0f, 1.0f, 1.0f};
};
