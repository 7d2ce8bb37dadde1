/*
 * Finds the root of a canvas tree and fits that root's rect to the screen. RootCanvas decides
 * whose mode and camera count, and the answer of EventCamera picks between overlay and camera
 * placement. UpdatePlacement settles the scale factor first, because size and scale are derived
 * from it. Enabling and disabling keep the canvas registered with UiSystem.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

// The scale factor and registration order stay at their defaults, as they belong to the instance;
// UpdatePlacement computes the first anew.
Canvas::Canvas(const Canvas& other)
    : Component(other),
      _mode(other._mode),
      _camera(other._camera),
      _planeDistance(other._planeDistance),
      _sortingOrder(other._sortingOrder),
      _overrideSorting(other._overrideSorting) {}

namespace {
// The first enabled canvas on the object; walks the components in place, as this is asked every frame.
Canvas* EnabledCanvas(const GameObject* go) {
    for (int i = 0; i < go->ComponentCount(); ++i)
        if (auto* c = dynamic_cast<Canvas*>(go->GetComponentAt(i)); c && c->IsActiveAndEnabled()) return c;
    return nullptr;
}
}  // namespace

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = GetTransform() ? GetTransform()->Parent() : nullptr; t; t = t->Parent())
        if (EnabledCanvas(t->GetGameObject())) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    // Walks to the very top instead of stopping at the first match. Disabled canvases are passed
    // over, and with none above, the canvas is its own root.
    Canvas* root = this;
    for (const Transform* t = GetTransform() ? GetTransform()->Parent() : nullptr; t; t = t->Parent())
        if (Canvas* c = EnabledCanvas(t->GetGameObject())) root = c;
    return root;
}

Camera* Canvas::EventCamera() {
    Canvas* root = RootCanvas();
    // The root's mode and camera apply to the whole tree; those set on a nested canvas are ignored
    // here. A camera canvas whose camera is missing or disabled gets null too, so it is placed
    // like an overlay.
    if (root->_mode != RenderMode::ScreenSpaceCamera) return nullptr;
    Camera* cam = root->_camera.Get();
    return cam && cam->IsActiveAndEnabled() ? cam : nullptr;
}

void Canvas::ForceUpdateCanvases() {
    Runtime::Current().GetService<UiSystem>().UpdateCanvases();
}

void Canvas::OnEnable() {
    Runtime::Current().GetService<UiSystem>().RegisterCanvas(this);
    if (IsRootCanvas()) UpdatePlacement();
}

void Canvas::OnDisable() {
    Runtime::Current().GetService<UiSystem>().UnregisterCanvas(this);
}

void Canvas::UpdatePlacement() {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    _scaleFactor = scaler && scaler->Enabled() ? scaler->ComputeScaleFactor(w, h) : 1.0f;
    // Size times scale factor gives screen pixels again: a 2160 x 3840 screen at factor 2 makes a
    // 1080 x 1920 rect.
    const Vector2 size{w / _scaleFactor, h / _scaleFactor};
    const Vector2 half = Vector2::Half();
    if (rt->AnchorMin() != half) rt->SetAnchorMin(half);
    if (rt->AnchorMax() != half) rt->SetAnchorMax(half);
    if (rt->Pivot() != half) rt->SetPivot(half);
    if (rt->SizeDelta() != size) rt->SetSizeDelta(size);

    Vector3 position{w * 0.5f, h * 0.5f, 0.0f};
    Quaternion rotation = Quaternion::Identity();
    float scale = _scaleFactor;
    if (Camera* cam = EventCamera()) {
        const Transform* ct = cam->GetTransform();
        position = ct->Position() + cam->Forward() * _planeDistance;
        rotation = ct->Rotation();
        // Height of the camera's view at the plane. With a 60 degree field of view and distance
        // 100 it is 200 * tan(30 degrees), about 115.5, so a rect 1920 units high gets a scale of
        // about 0.06.
        const float viewHeight = cam->Orthographic()
                                     ? 2.0f * cam->OrthographicSize()
                                     : 2.0f * _planeDistance * std::tan(cam->FieldOfView() * Mathf::Deg2Rad * 0.5f);
        scale = size.y > 0 ? viewHeight / size.y : 1.0f;
    }
    if (rt->Position() != position) rt->SetPosition(position);
    if (!(rt->Rotation() == rotation)) rt->SetRotation(rotation);
    Vector3 local{scale, scale, scale};
    // The scale wanted is a world scale, so the parent's is divided out; an axis where the
    // parent's is zero keeps the undivided value.
    if (const Transform* parent = rt->Parent()) {
        const Vector3 ps = parent->LossyScale();
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        local = {div(scale, ps.x), div(scale, ps.y), div(scale, ps.z)};
    }
    if (rt->LocalScale() != local) rt->SetLocalScale(local);
}

}  // namespace Engine
