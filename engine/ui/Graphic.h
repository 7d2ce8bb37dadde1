#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasDrawContext.h"

namespace Engine {

class Canvas;

// Base of the visible elements of a canvas (images, texts): a colour, a material, and whether the pointer can hit
// its rect. A disabled graphic is neither drawn nor hit.
class Graphic : public Component, public ICanvasDrawable {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    // How far the area the pointer hits reaches beyond the rect on each side, in the rect's own units (negative
    // values pull it in): a small picture can take a finger-sized touch without an invisible object around it.
    struct Padding {
        float left = 0.0f;
        float bottom = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
    };
    Padding RaycastPadding() const { return _raycastPadding; }
    void SetRaycastPadding(Padding padding) { _raycastPadding = padding; }
    // The same reach on every side.
    void SetRaycastPadding(float all) { _raycastPadding = {all, all, all, all}; }
    // The least width and height of that area, grown evenly about the padded area's middle where the rect is
    // smaller (a rect sized by a layout keeps its finger-sized touch whatever size it is given).
    Vector2 MinimumRaycastSize() const { return _minimumRaycastSize; }
    void SetMinimumRaycastSize(Vector2 size) { _minimumRaycastSize = size; }
    // The area the pointer hits, in the rect's own units: the rect grown by the padding, then to the least size.
    Rect RaycastRect() const;

    // The graphic's own material, or the shared default until it has one. Give it a copy to change it for this
    // graphic only: SetMaterial(std::make_shared<Material>(*GetMaterial())).
    const std::shared_ptr<Material>& GetMaterial() const;
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }
    bool HasOwnMaterial() const { return _material && !_material->IsDestroyPending(); }

    // The canvas the graphic is drawn on (the root canvas above it), or null.
    Canvas* GetCanvas() const;
    // Whether a screen point lies on the graphic, seen through `camera` (null for an overlay canvas).
    bool HitTest(Vector2 screenPoint, const Camera* camera) const;
    // Whether the line of sight (RectTransformUtility::ScreenPointRay) meets the graphic.
    virtual bool HitTest(const Ray& ray) const;

protected:
    Graphic() = default;
    Graphic(const Graphic& other) = default;

    // Colour times the material's tint, with the canvas groups' alpha.
    Color FinalColor(const CanvasDrawContext& context) const;

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
    Padding _raycastPadding;
    Vector2 _minimumRaycastSize{};
    std::shared_ptr<Material> _material;
};

}  // namespace Engine
