#pragma once

#include <vector>

#include "engine/core/BlockPool.h"

namespace Engine {

class Transform;

// A list of children (or of a scene's roots). Pooled: every object a fight makes with children takes one, and
// takes the block of one that went.
using TransformList = std::vector<Transform*, BlockPoolAllocator<Transform*>>;

}  // namespace Engine
