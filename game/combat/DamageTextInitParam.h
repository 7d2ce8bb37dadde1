#pragma once

#include "engine/core/Vector3.h"

// One damage number: the damage as a whole number, whether it was critical, and the hit target's position.
class DamageTextInitParam {
public:
    DamageTextInitParam(int damage, bool isCritical, Engine::Vector3 position)
        : _damage(damage), _isCritical(isCritical), _position(position) {}

    int Damage() const { return _damage; }
    bool IsCritical() const { return _isCritical; }
    Engine::Vector3 Position() const { return _position; }

private:
    int _damage;
    bool _isCritical;
    Engine::Vector3 _position;
};
