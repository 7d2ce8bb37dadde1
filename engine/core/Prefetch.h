#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine {

// Asks memory for the bytes [address, address + bytes) a cache line at a time, ahead of their use. A prefetch
// never faults, so the address may be null or stale; it is an integer so that no pointer arithmetic is done on
// what may point nowhere.
inline void PrefetchBytes(uintptr_t address, size_t bytes) {
    constexpr size_t kLine = 64;
    if (address == 0) return;
    for (size_t at = 0; at < bytes; at += kLine) __builtin_prefetch(reinterpret_cast<const void*>(address + at));
}

inline void PrefetchBytes(const void* p, size_t bytes) {
    PrefetchBytes(reinterpret_cast<uintptr_t>(p), bytes);
}

}  // namespace Engine
