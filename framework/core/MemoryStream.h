#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/Stream.h"

namespace BrelFramework::Fw {

// A stream over bytes in memory. Writing past the end grows it (a gap left by a seek fills with zeros).
class MemoryStream : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> bytes, bool writable = true);

    bool CanRead() const override { return !IsDisposed(); }
    bool CanSeek() const override { return !IsDisposed(); }
    bool CanWrite() const override { return !IsDisposed() && _writable; }
    int64_t Length() const override;
    int64_t Position() const override;
    void SetPosition(int64_t position) override;

    int Read(std::span<uint8_t> buffer, int offset, int count) override;
    void Write(std::span<uint8_t> buffer, int offset, int count) override;
    void Flush() override {}
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetLength(int64_t length) override;

    // The stream's bytes, whatever the position.
    const std::vector<uint8_t>& Bytes() const { return _bytes; }

private:
    void ThrowIfNotWritable() const;

    std::vector<uint8_t> _bytes;
    int64_t _position = 0;
    bool _writable = true;
};

}  // namespace BrelFramework::Fw
