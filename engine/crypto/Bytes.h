#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

// The bytes of a text as they are (UTF-8 for our texts), without a copy.
inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline Bytes ToByteVector(std::string_view text) {
    ByteView view = AsBytes(text);
    return {view.begin(), view.end()};
}

// Lower-case hexadecimal, two digits per byte.
std::string ToHex(ByteView bytes);
// Hexadecimal of either case; none for an odd length or a character that is not a hex digit.
std::optional<Bytes> FromHex(std::string_view hex);

// Overwrites secret bytes in a way the optimiser cannot drop.
void SecureWipe(std::span<uint8_t> bytes);

}  // namespace Engine
