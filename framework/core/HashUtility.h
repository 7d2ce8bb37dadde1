#pragma once

#include <string>
#include <string_view>

namespace BrelFramework::Fw {

// Digests of texts written as lower-case hexadecimal, and random texts.
class HashUtility {
public:
    // Letters and digits, the characters of GetRandomText.
    static constexpr std::string_view RandomTextAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

    // SHA-256 of the text's UTF-8 bytes: 64 hex digits.
    static std::string Sha256Hex(std::string_view text);
    // HMAC-SHA256 of the text's UTF-8 bytes under the key's UTF-8 bytes.
    static std::string HmacSha256Hex(std::string_view text, std::string_view key);
    // `length` characters drawn uniformly from the alphabet with the system's cryptographic generator (so that two
    // calls never share a clock seed); empty for 0 or less.
    static std::string GetRandomText(int length);
};

}  // namespace BrelFramework::Fw
