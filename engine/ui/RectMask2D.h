#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Clips its children, for drawing and for the pointer, to its own rect.
class RectMask2D : public Component {
public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D& other) = default;
};

}  // namespace Engine
