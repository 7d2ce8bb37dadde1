#pragma once

// Replaces the global operator new and delete of the executable that includes this (in exactly one source) with
// ones that count allocations while counting is on. For tests and benchmarks that prove a path allocates nothing.
// The executable's other sources that read the counter define VESSIN_ALLOCATION_COUNTER_ONLY first.

#include <cstdlib>
#include <new>

namespace Testing::AllocationCounter {
inline bool counting = false;
inline long allocations = 0;
// Called at each counted allocation when set (a benchmark's debug mode records where they come from).
inline void (*onAllocate)() = nullptr;
inline void Start() {
    allocations = 0;
    counting = true;
}
// Stops counting; returns how many allocations there were since Start.
inline long Stop() {
    counting = false;
    return allocations;
}
}  // namespace Testing::AllocationCounter

#ifndef VESSIN_ALLOCATION_COUNTER_ONLY

namespace {

void* Allocate(std::size_t size) {
    if (Testing::AllocationCounter::counting) {
        ++Testing::AllocationCounter::allocations;
        if (Testing::AllocationCounter::onAllocate) Testing::AllocationCounter::onAllocate();
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (Testing::AllocationCounter::counting) {
        ++Testing::AllocationCounter::allocations;
        if (Testing::AllocationCounter::onAllocate) Testing::AllocationCounter::onAllocate();
    }
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

// No alignment asked: the plain allocation.
void* NoThrow(std::size_t size, std::align_val_t align) noexcept {
    try {
        return align == std::align_val_t{} ? Allocate(size) : AllocateAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return NoThrow(size, {});
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return NoThrow(size, {});
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return NoThrow(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return NoThrow(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

#endif  // VESSIN_ALLOCATION_COUNTER_ONLY
