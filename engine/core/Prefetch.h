#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine {

// Asks memory for the Bytes at address a cache line at a time, ahead of their use. A prefetch never faults, so
// the address may be null or stale (an object of last frame's list); the lines are counted on an integer so that
// no pointer arithmetic is done on what may point nowhere. Always inlined, and so must be any helper around it:
// GCC 12 takes a function that only prefetches for one without effects and drops the call altogether.
template <size_t Bytes>
[[gnu::always_inline]] inline void PrefetchBytes(uintptr_t address) {
    constexpr size_t kLine = 64;
    for (size_t at = 0; at < Bytes; at += kLine) __builtin_prefetch(reinterpret_cast<const void*>(address + at));
}

template <size_t Bytes>
[[gnu::always_inline]] inline void PrefetchBytes(const void* p) {
    PrefetchBytes<Bytes>(reinterpret_cast<uintptr_t>(p));
}

// Every line that holds a byte of [address + From, address + From + Bytes), and no other: for a part of an
// object that need not start on a line. The last byte is asked for on its own, as the span may end one line
// further than its length from its start would; where it does not, that ask is for a line already on its way.
template <size_t From, size_t Bytes>
[[gnu::always_inline]] inline void PrefetchSpan(uintptr_t address) {
    static_assert(Bytes > 0);
    PrefetchBytes<Bytes>(address + From);
    __builtin_prefetch(reinterpret_cast<const void*>(address + From + Bytes - 1));
}

}  // namespace Engine
