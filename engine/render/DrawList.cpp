#include "engine/render/DrawList.h"

namespace Engine {

bool DrawList::IsBackFacing(const std::array<Vector2, 4>& c) {
    // Seen from the front, bottom-left -> top-left -> top-right turns clockwise (negative area) with y up.
    float area = 0.0f;
    for (size_t i = 0; i < 4; ++i) {
        const Vector2 a = c[i];
        const Vector2 b = c[(i + 1) % 4];
        area += a.x * b.y - b.x * a.y;
    }
    return area > 0.0f;
}

}  // namespace Engine
