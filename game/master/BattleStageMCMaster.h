#pragma once

#include "game/master/BattleStageMaster.h"

// Alternative stage table for the capture settings; loaded, read by nobody. Its rows have the layout of
// BattleStageMaster's.
class BattleStageMCMaster : public MasterTable<BattleStageMCMaster, BattleStageMasterRow> {
public:
    static constexpr std::string_view TableName = "BattleStageMCMaster";
};
