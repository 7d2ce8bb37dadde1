/*
 * Reads a card's power bonus and hit count at a given rank from CardData.
 */
#include "game/cards/CardPowerRule.h"

int CardPowerRule::PowerBonus(const CardData& card, int rank) {
    return card.GetRankEffectTotal(CardRankEffectKind::PowerPlus, rank);
}

int CardPowerRule::HitCount(const CardData& card, int rank) {
    return card.GetHitCount(rank);
}
