/*
 * Turns the entry map into one sealed file and back. Encode serialises the entries, builds the
 * header and appends the sealed payload. Reading takes two calls: ReadHeader needs no key and
 * yields the salt and iteration count from which the caller derives one, then Decode checks that
 * key, decrypts and parses. The order of the checks decides which fault is reported, and output
 * arguments are assigned only on success, so a failed read leaves the caller's values as they
 * were.
 */
#include "engine/prefs/PrefsFile.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "engine/crypto/AesGcm.h"
#include "engine/crypto/Hash.h"
#include "engine/crypto/KeyDerivation.h"
#include "engine/crypto/SecureRandom.h"

namespace Engine {

namespace {

constexpr uint8_t kMagic[4] = {'V', 'S', 'P', 'F'};
constexpr uint8_t kVersion = PrefsFile::FormatVersion;
constexpr std::string_view kKeyCheckLabel = "vessin prefs key check";

// These numbers are stored in files, so a changed one would make existing files decode wrongly or
// not at all. They do not depend on the order of the types in PrefsValue.
enum : uint8_t { kBool = 1, kInt = 2, kFloat = 3, kString = 4, kBigInteger = 5 };

// Low byte first whatever the machine's own byte order: 100000 (0x000186A0) goes out as A0 86 01
// 00.
void PutU32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutText(Bytes& out, std::string_view text) {
    PutU32(out, static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// Reads from a byte range, refusing to go past its end.
class Reader {
public:
    explicit Reader(ByteView bytes) : _bytes(bytes) {}
    size_t Left() const { return _bytes.size() - _at; }
    std::optional<uint8_t> U8() {
        if (Left() < 1) return std::nullopt;
        return _bytes[_at++];
    }
    std::optional<uint32_t> U32() {
        if (Left() < 4) return std::nullopt;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(_bytes[_at + i]) << (8 * i);
        _at += 4;
        return v;
    }
    std::optional<std::string> Text() {
        auto size = U32();
        // The size is compared with what is left instead of being added to the position, so a huge
        // stored length cannot overflow the check. The four length bytes are already consumed when
        // this fails, so a caller has to give up, not retry.
        if (!size || *size > Left()) return std::nullopt;
        std::string text(reinterpret_cast<const char*>(_bytes.data() + _at), *size);
        _at += *size;
        return text;
    }
    // Has no bounds check, unlike the other reads: N bytes must be known to be left, as in
    // ReadHeader once the file has reached HeaderSize.
    template <size_t N>
    void Copy(std::array<uint8_t, N>& out) {
        std::copy_n(_bytes.begin() + static_cast<std::ptrdiff_t>(_at), N, out.begin());
        _at += N;
    }

private:
    ByteView _bytes;
    size_t _at = 0;
};

// Keeps 8 of the MAC's 32 bytes. A wrong key that matched them by chance would still fail the tag
// in Decode.
std::array<uint8_t, 8> KeyCheck(ByteView key) {
    Sha256Digest mac = Hash::HmacSha256(key, AsBytes(kKeyCheckLabel));
    std::array<uint8_t, 8> check{};
    std::copy_n(mac.begin(), check.size(), check.begin());
    return check;
}

// The field order must stay that of the reads in ReadHeader, and the sizes must add up to
// HeaderSize: 4 + 1 + 4 + 16 + 8 + 12 + 4 = 49.
Bytes HeaderBytes(const PrefsHeader& h) {
    Bytes out(std::begin(kMagic), std::end(kMagic));
    out.push_back(h.version);
    PutU32(out, h.iterations);
    out.insert(out.end(), h.salt.begin(), h.salt.end());
    out.insert(out.end(), h.keyCheck.begin(), h.keyCheck.end());
    out.insert(out.end(), h.nonce.begin(), h.nonce.end());
    PutU32(out, h.payloadSize);
    return out;
}

}  // namespace

const char* PrefsFaultText(PrefsFault fault) {
    switch (fault) {
        case PrefsFault::None:
            return "none";
        case PrefsFault::Missing:
            return "missing";
        case PrefsFault::ReadError:
            return "cannot be read";
        case PrefsFault::Truncated:
            return "truncated";
        case PrefsFault::Foreign:
            return "not a prefs file";
        case PrefsFault::UnsupportedVersion:
            return "unsupported format version";
        case PrefsFault::NewerVersion:
            return "saved by a newer version of the game";
        case PrefsFault::WrongKey:
            return "wrong key";
        case PrefsFault::Tampered:
            return "changed or damaged";
        case PrefsFault::BadContent:
            return "unreadable content";
    }
    return "?";
}

Bytes PrefsFile::DeriveKey(std::string_view passphrase, ByteView salt, uint32_t iterations) {
    return KeyDerivation::Pbkdf2Sha256(AsBytes(passphrase), salt, static_cast<int>(iterations), KeySize);
}

Bytes PrefsFile::Encode(const PrefsEntries& entries, ByteView key, ByteView salt, uint32_t iterations) {
    if (salt.size() != SaltSize) throw std::invalid_argument("prefs salt must have 16 bytes");
    Bytes payload = EncodePayload(entries);
    PrefsHeader header;
    header.version = kVersion;
    header.iterations = iterations;
    std::copy_n(salt.begin(), SaltSize, header.salt.begin());
    header.keyCheck = KeyCheck(key);
    // One key seals many saves, and GCM loses its protection when a nonce repeats under the same
    // key, so each file draws a new one.
    SecureRandom::Fill(header.nonce);
    header.payloadSize = static_cast<uint32_t>(payload.size());
    Bytes file = HeaderBytes(header);
    // At this point `file` holds just the header, which is passed as the associated data. The
    // sealed bytes may be appended only afterwards, because Decode authenticates exactly the first
    // HeaderSize bytes.
    Bytes sealed = AesGcm::Seal(key, header.nonce, payload, file);
    SecureWipe(payload);
    file.insert(file.end(), sealed.begin(), sealed.end());
    return file;
}

PrefsFault PrefsFile::ReadHeader(ByteView file, PrefsHeader& header) {
    if (file.empty()) return PrefsFault::Truncated;
    // Compares as many magic bytes as the file has: a file holding only "VS" goes on to be
    // Truncated, while "AB" is Foreign.
    const size_t magicSeen = std::min(file.size(), sizeof kMagic);
    if (!std::equal(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(magicSeen), kMagic))
        return PrefsFault::Foreign;
    if (file.size() < sizeof kMagic + 1) return PrefsFault::Truncated;
    // The version is judged before the full header size, since another format's header may have
    // another length.
    if (file[sizeof kMagic] > kVersion) return PrefsFault::NewerVersion;
    if (file[sizeof kMagic] != kVersion) return PrefsFault::UnsupportedVersion;
    if (file.size() < HeaderSize) return PrefsFault::Truncated;

    Reader r(file.subspan(sizeof kMagic));
    PrefsHeader h;
    h.version = *r.U8();
    h.iterations = *r.U32();
    r.Copy(h.salt);
    r.Copy(h.keyCheck);
    r.Copy(h.nonce);
    h.payloadSize = *r.U32();
    // The count is not authenticated yet and sets how long the key derivation runs, so a damaged
    // value must be stopped here, before a caller spends up to four billion rounds on it.
    if (h.iterations < MinIterations || h.iterations > MaxIterations) return PrefsFault::Foreign;
    // Summed in 64 bits so that a payload size near the 32-bit limit cannot wrap. With a payload
    // of 100 bytes, 49 + 100 + 16 = 165 are expected: 164 is Truncated, 166 is Tampered.
    const uint64_t expected = uint64_t{HeaderSize} + h.payloadSize + AesGcm::TagSize;
    if (file.size() < expected) return PrefsFault::Truncated;
    if (file.size() > expected) return PrefsFault::Tampered;
    header = h;
    return PrefsFault::None;
}

PrefsFault PrefsFile::Decode(ByteView file, const PrefsHeader& header, ByteView key, PrefsEntries& entries) {
    // Must come before the decryption: a wrong key fails the tag as well and would be reported as
    // Tampered.
    if (KeyCheck(key) != header.keyCheck) return PrefsFault::WrongKey;
    auto payload = AesGcm::Open(key, header.nonce, file.subspan(HeaderSize), file.first(HeaderSize));
    if (!payload) return PrefsFault::Tampered;
    PrefsEntries decoded;
    bool ok = DecodePayload(*payload, decoded);
    SecureWipe(*payload);
    if (!ok) return PrefsFault::BadContent;
    entries = std::move(decoded);
    return PrefsFault::None;
}

// Entries go out in the map's key order, so equal maps give equal bytes. A single bool "a" set to
// true takes 11 bytes: count 01 00 00 00, type 01, key length 01 00 00 00, key 61, value 01.
Bytes PrefsFile::EncodePayload(const PrefsEntries& entries) {
    Bytes out;
    PutU32(out, static_cast<uint32_t>(entries.size()));
    for (const auto& entry : entries) {
        const std::string& key = entry.first;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    out.push_back(kBool);
                    PutText(out, key);
                    out.push_back(v ? 1 : 0);
                } else if constexpr (std::is_same_v<T, int32_t>) {
                    out.push_back(kInt);
                    PutText(out, key);
                    PutU32(out, static_cast<uint32_t>(v));
                } else if constexpr (std::is_same_v<T, float>) {
                    out.push_back(kFloat);
                    PutText(out, key);
                    PutU32(out, std::bit_cast<uint32_t>(v));
                } else if constexpr (std::is_same_v<T, std::string>) {
                    out.push_back(kString);
                    PutText(out, key);
                    PutText(out, v);
                } else {
                    out.push_back(kBigInteger);
                    PutText(out, key);
                    PutText(out, v.ToString());
                }
            },
            entry.second);
    }
    return out;
}

bool PrefsFile::DecodePayload(ByteView payload, PrefsEntries& entries) {
    Reader r(payload);
    auto count = r.U32();
    // The smallest entry (a bool with an empty key) takes 6 bytes: a count beyond that is a lie.
    if (!count || *count > r.Left() / 6) return false;
    PrefsEntries decoded;
    for (uint32_t i = 0; i < *count; ++i) {
        auto type = r.U8();
        auto key = r.Text();
        // A repeated key is refused here because the emplace below would silently keep the first
        // value.
        if (!type || !key || decoded.count(*key)) return false;
        PrefsValue value;
        switch (*type) {
            case kBool: {
                auto b = r.U8();
                if (!b || *b > 1) return false;
                value = *b == 1;
                break;
            }
            case kInt: {
                auto v = r.U32();
                if (!v) return false;
                value = static_cast<int32_t>(*v);
                break;
            }
            case kFloat: {
                auto v = r.U32();
                if (!v) return false;
                value = std::bit_cast<float>(*v);
                break;
            }
            case kString: {
                auto text = r.Text();
                if (!text) return false;
                value = std::move(*text);
                break;
            }
            case kBigInteger: {
                auto text = r.Text();
                if (!text) return false;
                auto big = BigInteger::Parse(*text);
                // Accepts just the text that ToString gives back, so each number has one encoding
                // whatever other spellings Parse lets through.
                if (!big || big->ToString() != *text) return false;
                value = std::move(*big);
                break;
            }
            default:
                return false;
        }
        decoded.emplace(std::move(*key), std::move(value));
    }
    // Bytes left over mean that the count and the content disagree, so nothing decoded so far is
    // handed out.
    if (r.Left() != 0) return false;
    entries = std::move(decoded);
    return true;
}

}  // namespace Engine
