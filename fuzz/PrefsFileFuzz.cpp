// Feeds arbitrary bytes to the prefs file reader: as a whole file, and as the decrypted payload both raw and
// sealed into a well-formed file, so the entry decoder is reached behind a valid tag too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/crypto/AesGcm.h"
#include "engine/prefs/PrefsFile.h"
#include "fuzz/FuzzSupport.h"

using namespace Engine;

namespace {

const Bytes& FixedKey() {
    static const Bytes key(PrefsFile::KeySize, 0x5A);
    return key;
}

}  // namespace

VESSIN_FUZZ_INIT(PrefsFileFuzz) {
    Log::SetConsoleEnabled(false);
}

VESSIN_FUZZ_TARGET(PrefsFileFuzz) {
    ByteView input(data, size);

    PrefsHeader header;
    if (PrefsFile::ReadHeader(input, header) == PrefsFault::None) {
        PrefsEntries entries;
        PrefsFile::Decode(input, header, FixedKey(), entries);
    }

    PrefsEntries raw;
    const bool decoded = PrefsFile::DecodePayload(input, raw);
    if (decoded) {
        // What decodes re-encodes to something that decodes to the same entries.
        Bytes again = PrefsFile::EncodePayload(raw);
        PrefsEntries round;
        Fuzz::Check(PrefsFile::DecodePayload(again, round));
        Fuzz::Check(PrefsFile::EncodePayload(round) == again);
    }

    // The same bytes as the payload of an authentic file.
    const Bytes salt(PrefsFile::SaltSize, 0x11);
    Bytes file = PrefsFile::Encode({}, FixedKey(), salt, PrefsFile::MinIterations);
    PrefsHeader sealedHeader;
    Fuzz::Check(PrefsFile::ReadHeader(file, sealedHeader) == PrefsFault::None);
    file.resize(PrefsFile::HeaderSize);
    for (int i = 0; i < 4; ++i) file[45 + i] = static_cast<uint8_t>(size >> (8 * i));
    Bytes sealed = AesGcm::Seal(FixedKey(), sealedHeader.nonce, input, file);
    file.insert(file.end(), sealed.begin(), sealed.end());
    PrefsEntries viaFile;
    if (PrefsFile::ReadHeader(file, sealedHeader) == PrefsFault::None) {
        PrefsFault fault = PrefsFile::Decode(file, sealedHeader, FixedKey(), viaFile);
        Fuzz::Check((fault == PrefsFault::None) == decoded);
    } else {
        Fuzz::Check(size > UINT32_MAX);
    }
    return 0;
}
