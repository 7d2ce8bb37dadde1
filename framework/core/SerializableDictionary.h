#pragma once

#include <tuple>
#include <utility>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "framework/core/Dictionary.h"

namespace BrelFramework::Lumo {

// One stored entry of a SerializableDictionary.
template <class TKey, class TValue>
class SerializableKeyValuePair {
public:
    SerializableKeyValuePair() = default;
    SerializableKeyValuePair(TKey key, TValue value) : _key(std::move(key)), _value(std::move(value)) {}

    const TKey& Key() const { return _key; }
    const TValue& Value() const { return _value; }
    bool operator==(const SerializableKeyValuePair&) const = default;

    static auto JsonMembers() {
        return std::tuple{Engine::JsonMember("_key", &SerializableKeyValuePair::_key),
                          Engine::JsonMember("_value", &SerializableKeyValuePair::_value)};
    }

private:
    TKey _key{};
    TValue _value{};
};

// The older stored dictionary: written as the list `_keyValues`, rebuilt from it when read with the last record
// of a repeated key winning, after which the list is emptied.
template <class TKey, class TValue>
class SerializableDictionary : public BrelFramework::Fw::Dictionary<TKey, TValue> {
public:
    using KeyValuePair = SerializableKeyValuePair<TKey, TValue>;

    const std::vector<KeyValuePair>& KeyValues() const { return _keyValues; }

    // Refills the stored list (the same list) with the entries in their order.
    void OnBeforeSerialize() const {
        _keyValues.clear();
        for (const auto& [key, value] : *this) _keyValues.emplace_back(key, value);
    }

    void OnAfterDeserialize() {
        this->clear();
        for (const KeyValuePair& record : _keyValues) (*this)[record.Key()] = record.Value();
        _keyValues.clear();
    }

    static auto JsonMembers() {
        return std::tuple{Engine::JsonMember("_keyValues", &SerializableDictionary::_keyValues)};
    }

private:
    // Written through a const reference too, like any cache of the entries.
    mutable std::vector<KeyValuePair> _keyValues;
};

}  // namespace BrelFramework::Lumo
