#pragma once

#include <memory>

#include "game/master/BattleSettingsMaster.h"

// The rewarded battle speed-up, from row 0 of BattleSettingsMaster; one shared instance built at the master load.
class BattleSpeedUpSettings {
public:
    float BattleSpeedUpRate() const { return _battleSpeedUpRate; }
    int BattleSpeedUpSecond() const { return _battleSpeedUpSecond; }

    // Null until built, and when the table has no row 0 (that lookup logs an error).
    static const std::shared_ptr<const BattleSpeedUpSettings>& Instance() { return _instance; }
    // A missing table throws MasterDataError.
    static void Initialize(const BattleSettingsMaster* master);

private:
    float _battleSpeedUpRate = 0.0f;
    int _battleSpeedUpSecond = 0;
    static inline std::shared_ptr<const BattleSpeedUpSettings> _instance;
};
