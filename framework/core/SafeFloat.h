#pragma once

#include "engine/prefs/ObscuredValues.h"

namespace BrelFramework::Lumo::SafeTypes {

// A value kept in memory only in the store's obscured form; Value gives the plain value back.
struct SafeFloat {
    explicit SafeFloat(float value = 0.0f) : _value(value) {}
    float Value() const { return _value.Value(); }

private:
    Engine::ObscuredFloat _value;
};

}  // namespace BrelFramework::Lumo::SafeTypes
