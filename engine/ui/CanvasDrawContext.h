#pragma once

#include <array>

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace Engine {

// What an element of a canvas needs to put itself into the draw list: where its points land on the screen, the
// alpha of its canvas groups and the clip rectangle of its masks.
struct CanvasDrawContext {
    DrawList* list = nullptr;
    const Camera* camera = nullptr;  // null for an overlay canvas
    float alpha = 1.0f;
    int clip = -1;

    Vector2 ToScreen(const Transform& t, Vector2 local) const {
        const Vector3 world = t.TransformPoint(local);
        return camera ? camera->WorldToScreenPoint(world).XY() : world.XY();
    }
    // Whether the transform mirrors what it draws (a negative scale on one axis): its corners then wind backwards
    // without the graphic being turned away.
    static bool Mirrored(const Transform& t) {
        const Vector3 s = t.LossyScale();
        return (s.x < 0.0f) != (s.y < 0.0f);
    }
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> Corners(const Transform& t, Rect r) const {
        return {ToScreen(t, {r.x, r.y}), ToScreen(t, {r.x, r.YMax()}), ToScreen(t, {r.XMax(), r.YMax()}),
                ToScreen(t, {r.XMax(), r.y})};
    }
};

// Anything drawn as part of a canvas's tree (graphics, and user-interface particles), in hierarchy order.
class ICanvasDrawable {
public:
    virtual void EmitDrawItems(CanvasDrawContext& context) const = 0;

protected:
    ~ICanvasDrawable() = default;
};

}  // namespace Engine
