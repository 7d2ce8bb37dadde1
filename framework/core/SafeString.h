#pragma once

#include <string>

#include "engine/prefs/ObscuredValues.h"

namespace BrelFramework::Lumo::SafeTypes {

// A value kept in memory only in the store's obscured form; Value gives the plain value back.
struct SafeString {
    explicit SafeString(std::string value = {}) : _value(value) {}
    std::string Value() const { return _value.Value(); }

private:
    Engine::ObscuredString _value;
};

}  // namespace BrelFramework::Lumo::SafeTypes
