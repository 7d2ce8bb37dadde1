/*
 * Turns the first settings row into the shared speed-up instance, replacing or clearing the one
 * before it.
 */
#include "game/master/BattleSpeedUpSettings.h"

#include "game/master/MasterDataError.h"

void BattleSpeedUpSettings::Initialize(const BattleSettingsMaster* master) {
    if (!master) throw MasterDataError("BattleSpeedUpSettings: the BattleSettingsMaster table is not loaded");
    const auto* row = master->GetRowAt(0);
    if (!row) {
        // An empty table clears the earlier instance instead of leaving old values in use; code
        // holding its own pointer keeps the old object.
        _instance.reset();
        return;
    }
    // Filled while still mutable, then published through a pointer to const, so readers of the
    // instance get finished values.
    auto settings = std::make_shared<BattleSpeedUpSettings>();
    settings->_battleSpeedUpRate = row->BattleSpeedUpRate;
    settings->_battleSpeedUpSecond = row->BattleSpeedUpSecond;
    _instance = std::move(settings);
}
