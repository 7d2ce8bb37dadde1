#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"

// One reading of the boss bar: hit points as shown, the bar's fill, and whether the trailing damage bar follows.
struct BossHpUpdate {
    int Hp = 0;
    float Ratio = 0.0f;
    bool KeepDamage = false;
};

// The boss HP bar of the battle screen: whether it shows and what it reads. Its view subscribes.
class BossHpGaugeModel : public Engine::IDisposable {
public:
    BossHpGaugeModel() = default;
    BossHpGaugeModel(const BossHpGaugeModel&) = delete;
    BossHpGaugeModel& operator=(const BossHpGaugeModel&) = delete;

    void Show() { _isShown.SetValue(true); }
    void UpdateHp(int hp, float ratio, bool keepDamage) { _updated.OnNext({hp, ratio, keepDamage}); }

    const Engine::ReactiveProperty<bool>& IsShown() const { return _isShown; }
    const Engine::Subject<BossHpUpdate>& Updated() const { return _updated; }

    void Dispose() override {
        _isShown.Dispose();
        _updated.Dispose();
    }

private:
    Engine::ReactiveProperty<bool> _isShown{false};
    Engine::Subject<BossHpUpdate> _updated;
};
