#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

// The battle speed step the player chose; Speed is its factor.
class BattleSpeedModel : public Engine::IDisposable {
public:
    BattleSpeedModel() = default;
    BattleSpeedModel(const BattleSpeedModel&) = delete;
    BattleSpeedModel& operator=(const BattleSpeedModel&) = delete;

    Engine::ReactiveProperty<float> Speed{1.0f};
    int SpeedIndex() const { return _speedIndex; }

    // Clamped to the steps (a saved index from anywhere is safe).
    void SetSpeedIndex(int index);
    // The next step, back to the first after the last; returns the new index.
    int CycleSpeed();
    void Dispose() override { Speed.Dispose(); }

private:
    int _speedIndex = 0;
};
