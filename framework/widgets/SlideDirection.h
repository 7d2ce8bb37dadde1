#pragma once

#include <cstdint>

namespace BrelFramework::Fw {

// Which slide a SlideUIAnimation plays: into its place from a side, or out of it towards a side.
enum class SlideDirection : int32_t { RightIn = 0, LeftIn = 1, RightOut = 2, LeftOut = 3 };

}  // namespace BrelFramework::Fw
