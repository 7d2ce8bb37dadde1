#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

// How far the player has come through the waves of the stage, for the HUD's wave gauge.
class BattleProgressModel : public Engine::IDisposable {
public:
    BattleProgressModel() = default;
    BattleProgressModel(const BattleProgressModel&) = delete;
    BattleProgressModel& operator=(const BattleProgressModel&) = delete;

    // Zero-based.
    Engine::ReactiveProperty<int> CurrentWaveIndex{0};
    // The stage's waves minus one.
    Engine::ReactiveProperty<int> WaveCount{0};

    void SetWaveCount(int count) { WaveCount.SetValue(count); }
    // Announced even when unchanged, so the gauge is told of every wave that is set up.
    void SetCurrentWave(int index) { CurrentWaveIndex.SetValueAndForceNotify(index); }
    void Dispose() override;
};
