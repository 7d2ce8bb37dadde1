#pragma once

#include <array>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace Engine {

// Where a transform's local points (z 0) land on the screen: its local-to-world matrix and the camera's mapping
// (none for an overlay canvas), looked up once for all the points of a graphic. A point takes the same arithmetic
// as Transform::TransformPoint and Camera::WorldToScreenPoint, so it lands on the same pixel.
struct ScreenMap {
    Matrix4x4 local;
    const Camera::ScreenMapping* camera = nullptr;

    Vector2 Point(Vector2 p) const {
        const Vector3 world = local.MultiplyPoint({p.x, p.y, 0.0f});
        return camera ? camera->Point(world).XY() : world.XY();
    }
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> Corners(Rect r) const {
        return {Point({r.x, r.y}), Point({r.x, r.YMax()}), Point({r.XMax(), r.YMax()}), Point({r.XMax(), r.y})};
    }
};

// What an element of a canvas needs to put itself into the draw list: where its points land on the screen, the
// alpha of its canvas groups and the clip rectangle of its masks.
struct CanvasDrawContext {
    DrawList* list = nullptr;
    float alpha = 1.0f;
    int clip = -1;

    CanvasDrawContext() = default;
    explicit CanvasDrawContext(const Engine::Camera* camera) { SetCamera(camera); }

    // The canvas's camera, null for an overlay canvas. Its mapping is taken now: set it again when the camera, its
    // transform or the screen has changed.
    void SetCamera(const Engine::Camera* camera) {
        _camera = camera;
        if (camera) _mapping = camera->WorldToScreenMapping();
    }
    const Engine::Camera* Camera() const { return _camera; }

    ScreenMap Map(const Transform& t) const { return {t.LocalToWorldMatrix(), _camera ? &_mapping : nullptr}; }
    Vector2 ToScreen(const Transform& t, Vector2 local) const { return Map(t).Point(local); }
    // Whether the transform mirrors what it draws (a negative scale on one axis): its corners then wind backwards
    // without the graphic being turned away.
    static bool Mirrored(const Transform& t) {
        const Vector3 s = t.LossyScale();
        return (s.x < 0.0f) != (s.y < 0.0f);
    }
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> Corners(const Transform& t, Rect r) const { return Map(t).Corners(r); }

private:
    const Engine::Camera* _camera = nullptr;
    Engine::Camera::ScreenMapping _mapping;
};

// Anything drawn as part of a canvas's tree (graphics, and user-interface particles), in hierarchy order.
class ICanvasDrawable {
public:
    virtual void EmitDrawItems(CanvasDrawContext& context) const = 0;

protected:
    ~ICanvasDrawable() = default;
};

}  // namespace Engine
