#pragma once

#include "game/master/CardMaster.h"

// Alternative card table for the capture settings; loaded, read by nobody. Its rows have the layout of CardMaster's.
class CardMCMaster : public MasterTable<CardMCMaster, CardMasterRow> {
public:
    static constexpr std::string_view TableName = "CardMCMaster";
};
