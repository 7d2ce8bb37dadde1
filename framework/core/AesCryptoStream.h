#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/crypto/Aes128Encryptor.h"
#include "engine/crypto/Bytes.h"
#include "framework/core/Stream.h"

namespace BrelFramework::Fw {

// Encrypts what is written to a seekable stream and decrypts what is read from it, with AES-128 in counter
// mode: the keystream byte of stream position q is byte q % 16 of the encrypted counter block (q / 16 + 1,
// 64-bit little-endian, then eight zero bytes). The key is PBKDF1-SHA1 (100 iterations) of the password and
// salt. It keeps no position of its own, so seeking the base stream moves the keystream with it.
//
// Weak by design of the saved format: no nonce (one password and salt give one keystream for every stream)
// and no integrity check. Use it to read and write that format, not for anything new.
class AesCryptoStream : public Stream {
public:
    static constexpr int Iterations = 100;
    static constexpr size_t BlockSize = Engine::Aes128Encryptor::BlockSize;

    // Throws std::invalid_argument for a null base stream.
    AesCryptoStream(std::shared_ptr<Stream> baseStream, std::string_view password, Engine::ByteView salt);
    // Disposes the stream (and the base stream while it is owned).
    ~AesCryptoStream() override;
    using Stream::Dispose;

    // True from construction: disposing this stream then disposes the base stream too.
    bool OwnsBaseStream() const { return _ownsBaseStream; }
    void SetOwnsBaseStream(bool owns) { _ownsBaseStream = owns; }
    const std::shared_ptr<Stream>& BaseStream() const { return _baseStream; }

    bool CanRead() const override;
    bool CanSeek() const override;
    bool CanWrite() const override;
    int64_t Length() const override;
    int64_t Position() const override;
    void SetPosition(int64_t position) override;

    // Decrypts exactly the bytes the base stream delivered; the caller's bytes beyond them stay as they were.
    int Read(std::span<uint8_t> buffer, int offset, int count) override;
    // Encrypts the range in the caller's buffer itself, then writes it: the buffer holds the encrypted bytes
    // afterwards.
    void Write(std::span<uint8_t> buffer, int offset, int count) override;
    void Flush() override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetLength(int64_t length) override;

    // The counter block whose encryption gives the keystream bytes of the 16 positions around `position`.
    static std::array<uint8_t, BlockSize> CounterBlock(int64_t position);

protected:
    void Dispose(bool disposing) override;

private:
    void ApplyKeystream(std::span<uint8_t> buffer, int offset, int count, int64_t position);
    Stream& Base() const;

    std::shared_ptr<Stream> _baseStream;
    std::unique_ptr<Engine::Aes128Encryptor> _encryptor;
    bool _ownsBaseStream = true;
};

}  // namespace BrelFramework::Fw
