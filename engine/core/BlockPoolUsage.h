#pragma once

#include <cstddef>

namespace Engine {

// Bytes the calling thread's block pool keeps for reuse: the heap counts them as in use, though no object holds
// them (a measure of live memory takes them out).
size_t BlockPoolKeptBytes() noexcept;

}  // namespace Engine
