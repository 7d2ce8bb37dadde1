#pragma once

#include <cstdint>

namespace BrelFramework::Fw {

// The side of a page's resting place from which it enters or towards which it leaves.
enum class SlideSide : int32_t { Right = 0, Left = 1 };

}  // namespace BrelFramework::Fw
