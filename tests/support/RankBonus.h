#pragma once

#include <memory>

#include "game/master/CardRankEffectData.h"

namespace Testing {

// A rank bonus of one kind and value, as a card's master rows would give it.
inline CardRankEffectData::Ptr RankBonus(CardRankEffectKind kind, int value) {
    auto bonus = std::make_shared<CardRankEffectData>();
    bonus->RankEffectType = kind;
    bonus->Value1 = value;
    return bonus;
}

}  // namespace Testing
