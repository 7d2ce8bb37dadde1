#pragma once

#include "game/combat/AttackData.h"

// Something a hit can reach. The id tells targets apart for an attack's duplicate check.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual int DamageableId() const = 0;
    virtual void TakeDamage(const AttackData::Ptr& attackData) = 0;
};
