#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

// A fresh random mask for one obscured value.
uint64_t NextObscureMask();

// A value kept in memory only XOR-masked with a key of its own, so that memory scanners and editors do not find or
// change it by its plain bytes. Tamper resistance, not secrecy: the key sits next to the value.
template <class T>
requires(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(uint64_t)) class ObscuredScalar {
public:
    ObscuredScalar() : ObscuredScalar(T{}) {}
    ObscuredScalar(T value) : _mask(NextObscureMask()) { _masked = Bits(value) ^ _mask; }

    T Value() const {
        uint64_t bits = _masked ^ _mask;
        T value;
        std::memcpy(&value, &bits, sizeof(T));
        return value;
    }
    bool operator==(const ObscuredScalar& other) const { return Value() == other.Value(); }

private:
    static uint64_t Bits(T value) {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof(T));
        return bits;
    }

    uint64_t _masked = 0;
    uint64_t _mask = 0;
};

using ObscuredInt = ObscuredScalar<int32_t>;
using ObscuredFloat = ObscuredScalar<float>;
using ObscuredBool = ObscuredScalar<bool>;

// A text kept XOR-masked with a key stream of its own.
class ObscuredString {
public:
    ObscuredString() : ObscuredString(std::string_view()) {}
    ObscuredString(std::string_view value);
    ObscuredString(const char* value) : ObscuredString(std::string_view(value)) {}

    std::string Value() const;
    bool operator==(const ObscuredString& other) const { return Value() == other.Value(); }

private:
    static void Apply(std::string& bytes, uint64_t key);

    std::string _masked;
    uint64_t _key = 0;
};

}  // namespace Engine
