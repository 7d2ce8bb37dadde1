#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/master/CardData.h"

// What a selectable card is made from; fixed once made.
class SelectCardInitParam {
public:
    SelectCardInitParam(CardData::Ptr cardData, int index, Engine::Transform* parent, Engine::Vector3 scale,
                        bool showKeepMark)
        : CardDataValue(std::move(cardData)), Index(index), Parent(parent), Scale(scale), ShowKeepMark(showKeepMark) {}

    const CardData::Ptr CardDataValue;
    const int Index;
    const Engine::Ref<Engine::Transform> Parent;
    const Engine::Vector3 Scale;
    // The keep mark follows the selection (carry-over) or never changes (card pickup).
    const bool ShowKeepMark;
};
