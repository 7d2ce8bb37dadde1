#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/master/CardData.h"

// What a card face is made from.
class CardViewInitParam {
public:
    CardViewInitParam(CardData::Ptr cardData, Engine::Transform* parent, int index, bool flag,
                      Engine::GameObject* extra = nullptr)
        : CardDataValue(std::move(cardData)), Parent(parent), Extra(extra), Index(index), Flag(flag) {}

    CardData::Ptr CardDataValue;
    Engine::Ref<Engine::Transform> Parent;
    // Placed under the card body when given.
    Engine::Ref<Engine::GameObject> Extra;
    // Copied to the model and the view; the face itself never reads it.
    int Index;
    // Kept only.
    bool Flag;
};
