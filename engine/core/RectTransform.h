#pragma once

#include <array>

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"

namespace Engine {

// A transform laid out in its parent's rect: anchors (fractions of the parent rect), a pivot (fraction of its
// own rect), the pivot's position relative to the anchors, and the size beyond the anchors.
class RectTransform : public Transform {
public:
    RectTransform() { _isRect = true; }
    RectTransform(const RectTransform& other) = default;

    enum class Axis { Horizontal, Vertical };

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 v);
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 v);
    Vector3 AnchoredPosition3D() const { return {_anchoredPosition.x, _anchoredPosition.y, _localPosition.z}; }
    void SetAnchoredPosition3D(Vector3 v);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v);
    Vector2 OffsetMin() const { return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot); }
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const { return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot); }
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis, whatever the anchors are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rect in local space (its origin is the pivot).
    Rect GetRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;

    void SetLocalPosition(Vector3 position) override;

    // How much a draw walk reads of a rect transform from Component::kWalkedFrom on: its transform's fields and
    // its rect.
    static constexpr size_t kWalkedBytes = sizeof(Transform) + sizeof(Rect) - Component::kWalkedFrom;

protected:
    void RefreshRect() const;
    friend class Transform;  // a transform's local position asks for it

private:
    Rect ParentRect() const;
    void Changed(bool affectsChildren);

    // Drawing reads the rect every frame, the rest only when the rect is remade: the rect comes first, right
    // after the transform's own fields (see kWalkedBytes).
    mutable Rect _rect{};
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{};
    Vector2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace Engine
