#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// An integer of any size, kept as canonical decimal text ("0", "-12", no leading zeros). The store only keeps and
// hands back such values; arithmetic belongs to whoever needs it.
class BigInteger {
public:
    BigInteger() = default;
    BigInteger(int64_t value);

    // An optional sign followed by one or more decimal digits, nothing else; none otherwise.
    static std::optional<BigInteger> Parse(std::string_view text);

    const std::string& ToString() const { return _text; }
    bool operator==(const BigInteger& other) const = default;

private:
    std::string _text = "0";
};

}  // namespace Engine
