#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace Engine {

class DrawList;

// The root of a user-interface tree. The canvas sizes its own rect transform to the screen divided by its scale
// factor (see CanvasScaler) and places it: an overlay canvas in screen pixels (its world space is the screen), a
// camera canvas PlaneDistance in front of its camera, filling the camera's view. A canvas under another canvas is
// part of that one's tree and does nothing of its own. Sibling order is drawing order; overlay canvases draw over
// camera canvases; among each, lower SortingOrder draws first.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    Canvas() = default;
    Canvas(const Canvas& other);

    RenderMode Mode() const { return _mode; }
    void SetMode(RenderMode mode) { _mode = mode; }
    Camera* WorldCamera() const { return _camera.Get(); }
    void SetWorldCamera(Camera* camera) { _camera = camera; }
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance) { _planeDistance = distance; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // A canvas under another one draws its tree in its own SortingOrder among the root canvases (above a popup,
    // say) instead of in its place in the hierarchy.
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    float ScaleFactor() const { return _scaleFactor; }

    // Whether the canvas lays itself out (no enabled canvas above it).
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // The camera that sees this canvas's tree: the world camera of a camera canvas, none for an overlay (screen
    // points are then the canvas's world points).
    Camera* EventCamera();

    // Resizes and places the canvas for the current screen, then lays out every canvas's layout groups and fitters.
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    // Sizes and places the rect for the screen; true when something changed.
    void UpdatePlacement();

    RenderMode _mode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _camera;
    float _planeDistance = 100.0f;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1.0f;
    int _order = 0;  // registration order, breaks ties between canvases
};

}  // namespace Engine
