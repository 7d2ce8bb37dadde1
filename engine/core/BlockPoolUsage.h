#pragma once

#include <cstddef>

namespace Engine {

// Bytes of the pool's slabs that came from the heap (only where the system gave no region to cut them from): the
// heap counts them as in use whether their blocks are held or kept for reuse, so a measure of the heap's growth
// takes them out. Slabs cut from regions are outside the heap already.
size_t BlockPoolHeapBytes() noexcept;

}  // namespace Engine
