#pragma once

#include "engine/prefs/ObscuredValues.h"

namespace BrelFramework::Lumo::SafeTypes {

// A value kept in memory only in the store's obscured form; Value gives the plain value back.
struct SafeBool {
    explicit SafeBool(bool value = false) : _value(value) {}
    bool Value() const { return _value.Value(); }

private:
    Engine::ObscuredBool _value;
};

}  // namespace BrelFramework::Lumo::SafeTypes
