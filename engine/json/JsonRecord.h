#pragma once

// Plain records to and from JSON, members declared once.
//
//   struct StageRow {
//       int ID = 0;
//       std::string Name;
//       std::vector<int> Waves;
//       static auto JsonMembers() {
//           return std::tuple{Engine::JsonMember("ID", &StageRow::ID), Engine::JsonMember("Name", &StageRow::Name),
//                             Engine::JsonMember("Waves", &StageRow::Waves)};
//       }
//   };
//
// A record's JsonMembers() may name private fields: it is a member of the record. Writing gives an object with
// the members in the declared order. Reading overlays the text on the record:
// - a member the text lacks keeps the record's value (a fresh record: the constructed one); unknown members are
//   ignored;
// - integers must be JSON integers that fit the field exactly (64-bit and unsigned 32-bit fields included);
// - floats are written in the shortest form that reads back to the same float; NaN and infinities are written as
//   null (JSON has no form for them), and null reads back as "keep the record's value";
// - enumerations are their integer values; nested records are objects;
// - std::vector<T> is an array (of records, too); std::optional<T> and std::shared_ptr<T> are absent when null,
//   and a present one is read into a freshly constructed T.
// Any other mismatch fails the whole read with a message naming the member path ("Rows[2].ID: ...") and leaves
// the target unchanged.
//
// A record that keeps a stored form beside its live state (a dictionary mirrored into a list) declares
// `void OnBeforeSerialize() const`, called just before the record is written (the stored form is then `mutable`),
// and/or `void OnAfterDeserialize()`, called just after its members were read; an exception thrown by the latter
// fails the read with its message.

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/json/Json.h"

namespace Engine {

template <class Owner, class Field>
struct JsonMemberInfo {
    const char* name;
    Field Owner::*field;
};

template <class Owner, class Field>
constexpr JsonMemberInfo<Owner, Field> JsonMember(const char* name, Field Owner::*field) {
    return {name, field};
}

template <class T>
concept JsonRecord = requires {
    T::JsonMembers();
};

template <class T>
concept JsonBeforeSerialize = requires(const T& record) {
    record.OnBeforeSerialize();
};

template <class T>
concept JsonAfterDeserialize = requires(T& record) {
    record.OnAfterDeserialize();
};

namespace JsonDetail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class>
inline constexpr bool kUnsupported = false;

// Where a read failed: the member path, built on the way out.
struct ReadError {
    std::string path;
    std::string what;
};
using ReadResult = std::optional<ReadError>;

inline ReadResult Mismatch(const char* expected, const Json& got) {
    return ReadError{{}, std::string("expected ") + expected + ", got " + got.type_name()};
}

inline Json FloatToJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    // The float's shortest text, read as a double, reads back to the same float and prints as that short text.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = 0;
    std::from_chars(text, end, shortest);
    if (static_cast<float>(shortest) != value) shortest = value;
    return shortest;
}

template <class T, class Document>
ReadResult ReadInteger(const Document& j, T& out) {
    using Limits = std::numeric_limits<T>;
    if (j.is_number_unsigned()) {
        auto v = j.template get<uint64_t>();
        if (v > static_cast<uint64_t>(Limits::max()))
            return ReadError{{}, "integer " + std::to_string(v) + " out of range"};
        out = static_cast<T>(v);
        return std::nullopt;
    }
    if (j.is_number_integer()) {
        auto v = j.template get<int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (v < 0) return ReadError{{}, "integer " + std::to_string(v) + " out of range"};
            if (static_cast<uint64_t>(v) > static_cast<uint64_t>(Limits::max()))
                return ReadError{{}, "integer " + std::to_string(v) + " out of range"};
        } else {
            if (v < static_cast<int64_t>(Limits::min()) || v > static_cast<int64_t>(Limits::max()))
                return ReadError{{}, "integer " + std::to_string(v) + " out of range"};
        }
        out = static_cast<T>(v);
        return std::nullopt;
    }
    return Mismatch("an integer", j);
}

template <class T>
Json Write(const T& value);
template <class T>
ReadResult Read(const Json& j, T& out);

template <class T>
Json WriteRecord(const T& record) {
    if constexpr (JsonBeforeSerialize<T>) record.OnBeforeSerialize();
    Json object = Json::object();
    std::apply([&](const auto&... member) { ((object[member.name] = Write(record.*(member.field))), ...); },
               T::JsonMembers());
    return object;
}

template <class T>
ReadResult ReadRecord(const Json& j, T& record) {
    if (!j.is_object()) return Mismatch("an object", j);
    ReadResult failure;
    std::apply(
        [&](const auto&... member) {
            // Stops at the first failing member.
            ((failure ? void() : [&] {
                auto it = j.find(member.name);
                if (it == j.end()) return;
                failure = Read(*it, record.*(member.field));
                if (failure) failure->path = "." + std::string(member.name) + failure->path;
            }()),
             ...);
        },
        T::JsonMembers());
    if constexpr (JsonAfterDeserialize<T>) {
        if (!failure) {
            try {
                record.OnAfterDeserialize();
            } catch (const std::exception& e) {
                failure = ReadError{{}, e.what()};
            }
        }
    }
    return failure;
}

template <class T>
Json Write(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return Write(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>)
            return static_cast<int64_t>(value);
        else
            return static_cast<uint64_t>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatToJson(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return std::isfinite(value) ? Json(value) : Json(nullptr);
    } else if constexpr (IsOptional<T>::value || IsShared<T>::value) {
        return value ? Write(*value) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(Write(element));
        return array;
    } else if constexpr (JsonRecord<T>) {
        return WriteRecord(value);
    } else {
        static_assert(kUnsupported<T>, "no JSON form for this type");
    }
}

template <class T>
ReadResult Read(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return Mismatch("a boolean", j);
        out = j.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return Mismatch("a string", j);
        out = j.get_ref<const std::string&>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (auto failure = Read(j, raw)) return failure;
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(j, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (j.is_null()) return std::nullopt;
        if (!j.is_number()) return Mismatch("a number", j);
        double v = j.get<double>();
        // Beyond float range (not just rounding to the largest float): refuse rather than read infinity.
        if (std::isinf(static_cast<T>(v))) return ReadError{{}, "number out of float range"};
        out = static_cast<T>(v);
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
            return std::nullopt;
        }
        typename T::value_type fresh{};
        if (auto failure = Read(j, fresh)) return failure;
        out = std::move(fresh);
    } else if constexpr (IsShared<T>::value) {
        if (j.is_null()) {
            out.reset();
            return std::nullopt;
        }
        auto fresh = std::make_shared<typename T::element_type>();
        if (auto failure = Read(j, *fresh)) return failure;
        out = std::move(fresh);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return Mismatch("an array", j);
        T list;
        list.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type element{};
            if (auto failure = Read(j[i], element)) {
                failure->path = "[" + std::to_string(i) + "]" + failure->path;
                return failure;
            }
            list.push_back(std::move(element));
        }
        out = std::move(list);
    } else if constexpr (JsonRecord<T>) {
        return ReadRecord(j, out);
    } else {
        static_assert(kUnsupported<T>, "no JSON form for this type");
    }
    return std::nullopt;
}

}  // namespace JsonDetail

// A whole number read strictly into T: a JSON integer that fits T exactly (never a float, nor a value wrapped or
// cut into range). For readers that walk a document by hand.
template <std::integral T, class Document>
JsonStatus ReadJsonInteger(const Document& json, T& out) {
    if (auto failure = JsonDetail::ReadInteger(json, out)) return JsonStatus::Fail(failure->what);
    return JsonStatus::Ok();
}

// The JSON form of a value (a record, a list, a number...).
template <class T>
Json ToJson(const T& value) {
    return JsonDetail::Write(value);
}

// Reads `json` over `out` as described at the top. On failure `out` is unchanged.
template <class T>
JsonStatus FromJson(const Json& json, T& out) {
    T read = out;
    if (auto failure = JsonDetail::Read(json, read)) {
        std::string path = failure->path;
        if (!path.empty() && path.front() == '.') path.erase(0, 1);
        return JsonStatus::Fail(path.empty() ? failure->what : path + ": " + failure->what);
    }
    out = std::move(read);
    return JsonStatus::Ok();
}

// Parses `text` and reads it over `out`; on any failure `out` is unchanged.
template <class T>
JsonStatus FromJsonText(std::string_view text, T& out) {
    Json json;
    JsonStatus parsed = ParseJson(text, json);
    if (!parsed) return parsed;
    return FromJson(json, out);
}

template <class T>
std::string ToJsonText(const T& value, int indent = -1) {
    return DumpJson(ToJson(value), indent);
}

}  // namespace Engine
