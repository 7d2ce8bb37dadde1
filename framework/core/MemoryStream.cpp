/*
 * Keeps a byte vector and a position that is moved by reads, writes and seeks. The position may
 * lie past the end: reads there return nothing, and a write fills the gap. Each operation checks
 * for disposal first, and those that change the bytes then check that the stream is writable.
 */
#include "framework/core/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace BrelFramework::Fw {

namespace {
// Keeps sizes addressable and positions from overflowing when a seek adds to them.
constexpr int64_t kMaxLength = std::numeric_limits<int32_t>::max();
}  // namespace

MemoryStream::MemoryStream(std::vector<uint8_t> bytes, bool writable) : _bytes(std::move(bytes)), _writable(writable) {}

int64_t MemoryStream::Length() const {
    ThrowIfDisposed();
    return static_cast<int64_t>(_bytes.size());
}

int64_t MemoryStream::Position() const {
    ThrowIfDisposed();
    return _position;
}

void MemoryStream::SetPosition(int64_t position) {
    ThrowIfDisposed();
    if (position < 0 || position > kMaxLength) throw std::out_of_range("Stream position out of range");
    _position = position;
}

int MemoryStream::Read(std::span<uint8_t> buffer, int offset, int count) {
    ThrowIfDisposed();
    CheckRange(buffer, offset, count);
    // A position past the end would make the difference negative; zero turns that into an empty
    // read that leaves the position alone.
    const int64_t available = std::max<int64_t>(0, static_cast<int64_t>(_bytes.size()) - _position);
    const int n = static_cast<int>(std::min<int64_t>(available, count));
    if (n > 0) std::memcpy(buffer.data() + offset, _bytes.data() + _position, static_cast<size_t>(n));
    _position += n;
    return n;
}

void MemoryStream::Write(std::span<uint8_t> buffer, int offset, int count) {
    ThrowIfDisposed();
    ThrowIfNotWritable();
    CheckRange(buffer, offset, count);
    const int64_t end = _position + count;
    // Tested before anything changes, so a refused write leaves bytes and position as they were.
    if (end > kMaxLength) throw std::length_error("The memory stream would grow too long");
    // With 3 bytes, position 5 and count 2 the vector grows to 7, and bytes 3 and 4 become zero.
    if (end > static_cast<int64_t>(_bytes.size())) _bytes.resize(static_cast<size_t>(end), 0);
    if (count > 0) std::memcpy(_bytes.data() + _position, buffer.data() + offset, static_cast<size_t>(count));
    _position = end;
}

int64_t MemoryStream::Seek(int64_t offset, SeekOrigin origin) {
    ThrowIfDisposed();
    const int64_t base = origin == SeekOrigin::Begin     ? 0
                         : origin == SeekOrigin::Current ? _position
                                                         : static_cast<int64_t>(_bytes.size());
    // Compares the offset with the room on either side of the base instead of adding first, which
    // could overflow. From base 10, -10 is accepted and -11 throws.
    if (offset < -base || offset > kMaxLength - base) throw std::out_of_range("Seek out of range");
    _position = base + offset;
    return _position;
}

void MemoryStream::SetLength(int64_t length) {
    ThrowIfDisposed();
    ThrowIfNotWritable();
    if (length < 0 || length > kMaxLength) throw std::out_of_range("Stream length out of range");
    _bytes.resize(static_cast<size_t>(length), 0);
    // Shrinking pulls the position back to the new end; growing leaves it where it was.
    _position = std::min(_position, length);
}

void MemoryStream::ThrowIfNotWritable() const {
    if (!_writable) throw std::logic_error("The stream is read-only");
}

}  // namespace BrelFramework::Fw
