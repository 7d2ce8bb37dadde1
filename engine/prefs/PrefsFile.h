#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/crypto/Bytes.h"
#include "engine/prefs/BigInteger.h"

namespace Engine {

using PrefsValue = std::variant<bool, int32_t, float, std::string, BigInteger>;
using PrefsEntries = std::map<std::string, PrefsValue, std::less<>>;

// Why a store file could not be used.
enum class PrefsFault {
    None,
    Missing,             // no such file
    ReadError,           // it exists but cannot be read
    Truncated,           // shorter than its header says
    Foreign,             // not a store file (or not one we would ever write)
    UnsupportedVersion,  // a store file of a format this build does not know
    NewerVersion,        // a store file of a later format version: written by a newer build, never replaced
    WrongKey,            // made with another passphrase or salt
    Tampered,            // bytes changed, added or the tag does not verify
    BadContent,          // authentic, but the entries inside do not decode
};

const char* PrefsFaultText(PrefsFault fault);

struct PrefsHeader {
    uint8_t version = 0;
    uint32_t iterations = 0;
    std::array<uint8_t, 16> salt{};
    std::array<uint8_t, 8> keyCheck{};
    std::array<uint8_t, 12> nonce{};
    uint32_t payloadSize = 0;
};

// The store's file format. All numbers little-endian:
//   "VSPF" | version u8 (1) | PBKDF2 iterations u32 | salt [16] | key check [8] | nonce [12] | payload size u32
//   | AES-256-GCM ciphertext of the payload [payload size] | tag [16]
// The header is the cipher's associated data, so no byte of the file can change unnoticed. The key is
// PBKDF2-HMAC-SHA256(passphrase, salt); the key check (the first bytes of HMAC-SHA256(key, a fixed label)) tells a
// wrong passphrase apart from damage.
// Payload: entry count u32, then per entry: type u8 (1 bool, 2 int, 3 float, 4 string, 5 big integer), key length
// u32, key bytes, value (bool u8 0/1, int i32, float as its IEEE bits u32, texts as length u32 + bytes; a big integer
// as its decimal text).
class PrefsFile {
public:
    static constexpr uint8_t FormatVersion = 1;
    static constexpr size_t HeaderSize = 49;
    static constexpr size_t SaltSize = 16;
    static constexpr size_t KeySize = 32;
    static constexpr uint32_t DefaultIterations = 100000;
    static constexpr uint32_t MinIterations = 1000;
    static constexpr uint32_t MaxIterations = 1000000;
    // Anything bigger is not a prefs file of ours; it is not read into memory.
    static constexpr uintmax_t MaxFileSize = 64u << 20;

    static Bytes DeriveKey(std::string_view passphrase, ByteView salt, uint32_t iterations);

    // A complete file for `entries`, sealed under a fresh random nonce.
    static Bytes Encode(const PrefsEntries& entries, ByteView key, ByteView salt, uint32_t iterations);

    // Checks the header's shape and sizes; the key is needed for everything else.
    static PrefsFault ReadHeader(ByteView file, PrefsHeader& header);
    // Verifies and decrypts a file whose header ReadHeader accepted; `entries` is set only on success.
    static PrefsFault Decode(ByteView file, const PrefsHeader& header, ByteView key, PrefsEntries& entries);

    static Bytes EncodePayload(const PrefsEntries& entries);
    // False for anything but an exact, complete encoding (bad type, overrun, duplicate key, trailing bytes).
    static bool DecodePayload(ByteView payload, PrefsEntries& entries);
};

}  // namespace Engine
