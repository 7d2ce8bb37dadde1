/*
 * Makes disposal run once and rejects later use and ranges outside a buffer.
 */
#include "framework/core/Stream.h"

#include <stdexcept>

namespace BrelFramework::Fw {

void Stream::Dispose() {
    if (_disposed) return;
    // Set first, so a nested Dispose returns at once.
    _disposed = true;
    Dispose(true);
}

void Stream::ThrowIfDisposed() const {
    if (_disposed) throw std::logic_error("The stream is disposed");
}

void Stream::CheckRange(std::span<const uint8_t> buffer, int offset, int count) {
    // Subtracting cannot overflow as offset plus count could: size 10, offset 8 allows 2.
    if (offset < 0 || count < 0 || static_cast<size_t>(offset) > buffer.size() ||
        static_cast<size_t>(count) > buffer.size() - static_cast<size_t>(offset))
        throw std::out_of_range("The offset and count do not fit the buffer");
}

}  // namespace BrelFramework::Fw
