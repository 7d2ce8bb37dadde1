#pragma once

#include <cstdint>
#include <span>

namespace BrelFramework::Fw {

enum class SeekOrigin { Begin, Current, End };

// A sequence of bytes with a position. Offsets and counts select a range of the caller's buffer; a range that
// does not fit the buffer throws std::out_of_range. What a stream cannot do (write a read-only stream, seek one
// that cannot seek) throws std::logic_error, as does any use after Dispose.
class Stream {
public:
    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    virtual ~Stream() = default;

    virtual bool CanRead() const = 0;
    virtual bool CanSeek() const = 0;
    virtual bool CanWrite() const = 0;
    virtual int64_t Length() const = 0;
    virtual int64_t Position() const = 0;
    virtual void SetPosition(int64_t position) = 0;

    // Reads up to `count` bytes into buffer[offset...]; the number read, 0 at the end.
    virtual int Read(std::span<uint8_t> buffer, int offset, int count) = 0;
    // Writes buffer[offset, offset + count). The buffer is mutable because a transforming stream may work in it.
    virtual void Write(std::span<uint8_t> buffer, int offset, int count) = 0;
    virtual void Flush() = 0;
    // The new position.
    virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;
    virtual void SetLength(int64_t length) = 0;

    // Releases what the stream holds; later calls do nothing.
    void Dispose();
    bool IsDisposed() const { return _disposed; }

protected:
    virtual void Dispose(bool /*disposing*/) {}
    void ThrowIfDisposed() const;
    static void CheckRange(std::span<const uint8_t> buffer, int offset, int count);

private:
    bool _disposed = false;
};

}  // namespace BrelFramework::Fw
