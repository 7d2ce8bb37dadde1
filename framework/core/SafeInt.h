#pragma once

#include "engine/prefs/ObscuredValues.h"

namespace BrelFramework::Lumo::SafeTypes {

// A value kept in memory only in the store's obscured form; Value gives the plain value back.
struct SafeInt {
    explicit SafeInt(int value = 0) : _value(value) {}
    int Value() const { return _value.Value(); }

private:
    Engine::ObscuredInt _value;
};

}  // namespace BrelFramework::Lumo::SafeTypes
