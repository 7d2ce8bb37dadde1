/*
 * Turns a base stream into an encrypted one by XORing each byte with a keystream computed from its
 * position. The constructor derives the key and builds the encryptor; Read transforms bytes after
 * the base stream delivers them, Write before it passes them on, both through ApplyKeystream.
 * Position, length and seeking stay with the base stream, reached through Base, which throws once
 * this stream is disposed.
 */
#include "framework/core/AesCryptoStream.h"

#include <stdexcept>

#include "engine/crypto/KeyDerivation.h"

namespace BrelFramework::Fw {

namespace {
// Wipes the derived key however the constructor leaves.
struct WipedBytes {
    Engine::Bytes bytes;
    ~WipedBytes() { Engine::SecureWipe(bytes); }
};
}  // namespace

AesCryptoStream::AesCryptoStream(std::shared_ptr<Stream> baseStream, std::string_view password, Engine::ByteView salt)
    : _baseStream(std::move(baseStream)) {
    if (!_baseStream) throw std::invalid_argument("AesCryptoStream needs a base stream");
    WipedBytes key{Engine::KeyDerivation::Pbkdf1Sha1(Engine::AsBytes(password), salt, Iterations,
                                                     Engine::Aes128Encryptor::KeySize)};
    _encryptor = std::make_unique<Engine::Aes128Encryptor>(key.bytes);
}

// Disposal has to start here: once this destructor has finished, a virtual call no longer reaches
// this class's Dispose(bool).
AesCryptoStream::~AesCryptoStream() {
    Dispose();
}

Stream& AesCryptoStream::Base() const {
    ThrowIfDisposed();
    return *_baseStream;
}

// The capability queries answer false after disposal, while the methods that go through Base
// throw.
bool AesCryptoStream::CanRead() const {
    return !IsDisposed() && _baseStream->CanRead();
}
bool AesCryptoStream::CanSeek() const {
    return !IsDisposed() && _baseStream->CanSeek();
}
bool AesCryptoStream::CanWrite() const {
    return !IsDisposed() && _baseStream->CanWrite();
}
int64_t AesCryptoStream::Length() const {
    return Base().Length();
}
int64_t AesCryptoStream::Position() const {
    return Base().Position();
}
void AesCryptoStream::SetPosition(int64_t position) {
    Base().SetPosition(position);
}

int AesCryptoStream::Read(std::span<uint8_t> buffer, int offset, int count) {
    // Taken before the read, which moves the base stream on: the keystream must start at the first
    // byte's position.
    const int64_t position = Base().Position();
    CheckRange(buffer, offset, count);
    const int read = _baseStream->Read(buffer, offset, count);
    // ApplyKeystream uses this count as its loop bound, so a larger one would run past the
    // caller's range.
    if (read < 0 || read > count) throw std::runtime_error("The base stream reported an impossible read");
    ApplyKeystream(buffer, offset, read, position);
    return read;
}

void AesCryptoStream::Write(std::span<uint8_t> buffer, int offset, int count) {
    const int64_t position = Base().Position();
    CheckRange(buffer, offset, count);
    ApplyKeystream(buffer, offset, count, position);
    _baseStream->Write(buffer, offset, count);
}

void AesCryptoStream::Flush() {
    Base().Flush();
}
int64_t AesCryptoStream::Seek(int64_t offset, SeekOrigin origin) {
    return Base().Seek(offset, origin);
}
void AesCryptoStream::SetLength(int64_t length) {
    Base().SetLength(length);
}

std::array<uint8_t, AesCryptoStream::BlockSize> AesCryptoStream::CounterBlock(int64_t position) {
    if (position < 0) throw std::out_of_range("A stream position is never negative");
    // Counters start at 1 and are stored low byte first: position 20 gives 20 / 16 + 1 = 2,
    // position 4080 gives 256, whose first two bytes are 0 and 1.
    uint64_t counter = static_cast<uint64_t>(position) / BlockSize + 1;
    std::array<uint8_t, BlockSize> block{};
    for (size_t i = 0; i < 8; ++i, counter >>= 8) block[i] = static_cast<uint8_t>(counter & 0xFF);
    return block;
}

void AesCryptoStream::ApplyKeystream(std::span<uint8_t> buffer, int offset, int count, int64_t position) {
    std::array<uint8_t, BlockSize> keystream{};
    // No valid index is -1, so the first byte encrypts a counter block and later bytes reuse it
    // until the index changes. Three bytes from position 30 take keystream bytes 14 and 15 of
    // index 1, then byte 0 of index 2.
    int64_t block = -1;
    for (int i = 0; i < count; ++i) {
        const int64_t q = position + i;
        const int64_t index = q / static_cast<int64_t>(BlockSize);
        if (index != block) {
            const std::array<uint8_t, BlockSize> counter = CounterBlock(q);
            _encryptor->EncryptBlock(counter, keystream);
            block = index;
        }
        buffer[static_cast<size_t>(offset + i)] ^= keystream[static_cast<size_t>(q % static_cast<int64_t>(BlockSize))];
    }
    Engine::SecureWipe(keystream);
}

void AesCryptoStream::Dispose(bool disposing) {
    if (!disposing) return;
    _encryptor.reset();
    if (_ownsBaseStream && _baseStream) _baseStream->Dispose();
}

}  // namespace BrelFramework::Fw
