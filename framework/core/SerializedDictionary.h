#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/json/JsonRecord.h"
#include "framework/core/Dictionary.h"

namespace BrelFramework::Lumo {

template <class... Types>
class SerializedDictionary;

// A dictionary that settings files can hold: it is written as the list `_kvpList` of key-value records and
// rebuilt from that list when read. A key that the list repeats keeps its first value; every later record of it
// goes to DefaultKey (overwriting), so no value is lost without trace.
template <class TKey, class TValue>
class SerializedDictionary<TKey, TValue> : public BrelFramework::Fw::Dictionary<TKey, TValue> {
public:
    struct KeyValuePair {
        TKey Key{};
        TValue Value{};

        KeyValuePair() = default;
        KeyValuePair(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}
        bool operator==(const KeyValuePair&) const = default;

        static auto JsonMembers() {
            return std::tuple{Engine::JsonMember("Key", &KeyValuePair::Key),
                              Engine::JsonMember("Value", &KeyValuePair::Value)};
        }
    };
    using KeyValueList = std::vector<KeyValuePair>;

    SerializedDictionary() = default;
    SerializedDictionary(const SerializedDictionary&) = default;
    SerializedDictionary(SerializedDictionary&&) noexcept = default;
    SerializedDictionary& operator=(const SerializedDictionary&) = default;
    SerializedDictionary& operator=(SerializedDictionary&&) noexcept = default;
    virtual ~SerializedDictionary() = default;

    // The key that receives a repeated key's later records during the rebuild.
    virtual TKey DefaultKey() const { return TKey{}; }

    // The stored form; none until the dictionary is first written (or read).
    std::shared_ptr<const KeyValueList> StoredList() const { return _kvpList; }

    // Replaces the stored list by a new one with the entries in their order.
    void OnBeforeSerialize() const {
        auto list = std::make_shared<KeyValueList>();
        list->reserve(this->size());
        for (const auto& [key, value] : *this) list->emplace_back(key, value);
        _kvpList = std::move(list);
    }

    // Rebuilds the entries from the stored list, which stays as it is.
    void OnAfterDeserialize() {
        if (!_kvpList) throw Engine::MissingReferenceException("SerializedDictionary: no stored list to rebuild from");
        this->clear();
        for (const KeyValuePair& record : *_kvpList) {
            const TKey key = this->contains(record.Key) ? DefaultKey() : record.Key;
            (*this)[key] = record.Value;
        }
    }

    static auto JsonMembers() { return std::tuple{Engine::JsonMember("_kvpList", &SerializedDictionary::_kvpList)}; }

private:
    // Written through a const reference too, like any cache of the entries.
    mutable std::shared_ptr<KeyValueList> _kvpList;
};

// Text keys; a repeated key's later records collapse onto the empty text.
template <class TValue>
class SerializedDictionary<TValue> : public SerializedDictionary<std::string, TValue> {};

}  // namespace BrelFramework::Lumo
