#pragma once

#include "game/master/CardEffectMaster.h"

// Alternative card effect table for the capture settings; loaded, read by nobody. Its rows have the layout of
// CardEffectMaster's.
class CardEffectMCMaster : public MasterTable<CardEffectMCMaster, CardEffectMasterRow> {
public:
    static constexpr std::string_view TableName = "CardEffectMCMaster";
};
