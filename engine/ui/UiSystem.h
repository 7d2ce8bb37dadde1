#pragma once

#include <functional>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/PointerInput.h"

namespace Engine {

class Canvas;
class EventSystem;
class Graphic;

struct UiRaycastHit {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Camera* camera = nullptr;  // the canvas's event camera, null for an overlay
};

// The per-runtime state behind the canvases: which canvases and layout controllers are live, the pointer queue
// and the current event system. Each frame it places the canvases and runs the layout pass before input
// (FramePhase::Input, where it then dispatches the queued pointer events) and again before drawing
// (FramePhase::Render, where it builds the draw list when a consumer is set).
class UiSystem : public RuntimeService {
public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Places every root canvas for the current screen, then runs the whole layout pass.
    void UpdateCanvases();
    // The layout pass for the controllers under `root` (all of them when null).
    void RunLayout(const RectTransform* root = nullptr);

    // Root canvases in drawing order.
    std::vector<Canvas*> SortedCanvases() const;
    std::vector<UiRaycastHit> RaycastAll(Vector2 screenPoint) const;
    // Walks the canvases in drawing order; call UpdateCanvases first for current layout.
    void BuildDrawList(DrawList& list) const;
    // Called with each frame's draw list at FramePhase::Render; without one no list is built.
    void SetDrawListConsumer(std::function<void(const DrawList&)> consumer) { _consumer = std::move(consumer); }

    void QueuePointer(const PointerInputEvent& event);
    Vector2 LastPointerPosition() const { return _lastPointer; }
    bool IsPressed(int pointerId) const;
    // Dispatches the queued pointer events now (the Input phase does it each frame).
    void ProcessPointerQueue();

    EventSystem* CurrentEventSystem() const;
    void SetCurrentEventSystem(EventSystem* eventSystem);

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    void RegisterLayoutController(Component* controller);
    void UnregisterLayoutController(Component* controller);
    void RegisterEventSystem(EventSystem* eventSystem);
    void UnregisterEventSystem(EventSystem* eventSystem);

private:
    std::vector<Canvas*> _canvases;
    std::vector<Component*> _layoutControllers;
    std::vector<EventSystem*> _eventSystems;
    Ref<EventSystem> _current;
    std::vector<PointerInputEvent> _queue;
    std::vector<int> _pressed;
    Vector2 _lastPointer{};
    int _nextCanvasOrder = 0;
    std::function<void(const DrawList&)> _consumer;
    DrawList _frameList;
    Runtime::HookId _inputHook = 0;
    Runtime::HookId _renderHook = 0;
};

}  // namespace Engine
