#pragma once

// Reading a stored document member by member, so that one damaged value does not cost the rest.
//
// Records (and records held by std::shared_ptr or std::optional) are read member by member, recursively: a member
// that does not read as its field (a wrong type, a number out of range) leaves the field as it was (in a fresh
// record: its constructed value), and its path and the reason are added to `problems`. Every other value (numbers,
// texts, lists) reads whole, as FromJson reads it. Unknown members are ignored, as FromJson does.

#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace Engine {

namespace JsonDetail {

template <class T>
void ReadLenient(const Json& j, T& out, const std::string& path, std::vector<std::string>& problems);

// A record held by std::shared_ptr or std::optional.
template <class T>
inline constexpr bool kHoldsRecord = false;
template <JsonRecord R>
inline constexpr bool kHoldsRecord<std::shared_ptr<R>> = true;
template <JsonRecord R>
inline constexpr bool kHoldsRecord<std::optional<R>> = true;

template <class T>
void ReadRecordLenient(const Json& j, T& record, const std::string& path, std::vector<std::string>& problems) {
    std::apply(
        [&](const auto&... member) {
            (
                [&] {
                    auto it = j.find(member.name);
                    if (it != j.end()) ReadLenient(*it, record.*(member.field), path + "." + member.name, problems);
                }(),
                ...);
        },
        T::JsonMembers());
    if constexpr (JsonAfterDeserialize<T>) {
        try {
            record.OnAfterDeserialize();
        } catch (const std::exception& e) {
            problems.push_back(path + ": " + e.what());
        }
    }
}

template <class T>
void ReadLenient(const Json& j, T& out, const std::string& path, std::vector<std::string>& problems) {
    auto where = [&] { return path.empty() ? std::string("(document)") : path.substr(path.front() == '.'); };
    if constexpr (JsonRecord<T>) {
        if (!j.is_object()) {
            problems.push_back(where() + ": expected an object, got " + j.type_name());
            return;
        }
        ReadRecordLenient(j, out, path, problems);
    } else if constexpr (kHoldsRecord<T>) {
        if (j.is_null()) {
            out = T{};
            return;
        }
        if (!j.is_object()) {
            problems.push_back(where() + ": expected an object, got " + j.type_name());
            return;
        }
        if constexpr (IsShared<T>::value) {
            auto fresh = std::make_shared<typename T::element_type>();
            ReadRecordLenient(j, *fresh, path, problems);
            out = std::move(fresh);
        } else {
            typename T::value_type fresh{};
            ReadRecordLenient(j, fresh, path, problems);
            out = std::move(fresh);
        }
    } else {
        T read = out;
        if (auto failure = Read(j, read)) {
            problems.push_back(where() + failure->path + ": " + failure->what);
            return;
        }
        out = std::move(read);
    }
}

}  // namespace JsonDetail

// Reads `json` over `out` member by member, as described at the top.
template <class T>
void FromJsonLenient(const Json& json, T& out, std::vector<std::string>& problems) {
    JsonDetail::ReadLenient(json, out, std::string(), problems);
}

}  // namespace Engine
