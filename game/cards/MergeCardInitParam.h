#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/master/CardData.h"

// What a merge card is made from; fixed once made.
class MergeCardInitParam {
public:
    MergeCardInitParam(CardData::Ptr cardData, int index, Engine::Transform* parent, Engine::Vector3 scale)
        : CardDataValue(std::move(cardData)), Index(index), Parent(parent), Scale(scale) {}

    const CardData::Ptr CardDataValue;
    // The card's place in the list's id array.
    const int Index;
    const Engine::Ref<Engine::Transform> Parent;
    const Engine::Vector3 Scale;
};
