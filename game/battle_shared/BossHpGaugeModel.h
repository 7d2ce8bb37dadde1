#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"

enum class BossHpGaugeVisibility : int {
    Hide = 0,
    Show = 1,
};

// One change of the boss's hit points. With KeepDamage the damage bar trails behind instead of jumping.
struct BossHpUpdate {
    int Hp = 0;
    float Ratio = 0.0f;
    bool KeepDamage = false;
};

// The boss HP gauge: shown when a boss spawns and then for the rest of the scene. Updates are not kept: one sent
// while nobody listens is lost, and the next one sets the gauge.
class BossHpGaugeModel : public Engine::IDisposable {
public:
    BossHpGaugeModel() = default;
    BossHpGaugeModel(const BossHpGaugeModel&) = delete;
    BossHpGaugeModel& operator=(const BossHpGaugeModel&) = delete;

    Engine::ReactiveProperty<BossHpGaugeVisibility> Visibility{BossHpGaugeVisibility::Hide};
    Engine::Subject<BossHpUpdate> HpUpdated;

    void Show() { Visibility.SetValue(BossHpGaugeVisibility::Show); }
    void UpdateHp(int hp, float ratio, bool keepDamage) { HpUpdated.OnNext({hp, ratio, keepDamage}); }
    void Dispose() override;
};
