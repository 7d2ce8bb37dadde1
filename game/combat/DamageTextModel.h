/*
 * Holds the number and its critical flag as one reactive value, so a subscriber receives both
 * together.
 */
#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

struct DamageValue {
    int Value = 0;
    bool IsCritical = false;
    /* Compares both fields: a plain 10 and a critical 10 are different values. */
    bool operator==(const DamageValue&) const = default;
};

class DamageTextModel : public Engine::IDisposable {
public:
    void SetDamage(int value, bool isCritical) { _damageValue.SetValue({value, isCritical}); }
    const Engine::ReactiveProperty<DamageValue>& Value() const { return _damageValue; }
    void Dispose() override { _damageValue.Dispose(); }

private:
    Engine::ReactiveProperty<DamageValue> _damageValue{};
};
