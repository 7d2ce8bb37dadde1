#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

// Turns the pointer stream into widget events. The target is the top-most raycast target under the pointer in
// drawing order (canvas groups that block no raycasts let it through; masks cut it off); each event goes to the
// nearest object up from the target that handles it. A press sends pointer-down and, to the object that would be
// dragged, initialize-potential-drag; moving past the drag threshold sends begin-drag, then drag for every move
// (a press elsewhere than the drag receiver is released then); the release sends pointer-up, a click when the
// press's click handler is still under the pointer and no drag happened, and end-drag. Only the current event
// system dispatches; without one pointer events are dropped.
class EventSystem : public Component {
public:
    EventSystem() = default;
    EventSystem(const EventSystem& other) : Component(other), _dragThreshold(other._dragThreshold) {}

    static EventSystem* Current();
    static void SetCurrent(EventSystem* eventSystem);

    // Screen pixels the pointer must move from the press before a drag begins.
    float PixelDragThreshold() const { return _dragThreshold; }
    void SetPixelDragThreshold(float pixels) { _dragThreshold = pixels > 0 ? pixels : 0.0f; }
    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* go) { _selected = go; }
    // The pointer's state, or null for a pointer never seen. A press's HeldSeconds gives long-press timing.
    const PointerEventData* GetPointerData(int pointerId) const;
    // Raycast targets under a screen point, top-most first.
    std::vector<UiRaycastHit> RaycastAll(Vector2 screenPoint) const;

    void ProcessPointer(const PointerInputEvent& event);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Press(PointerEventData& data);
    void MoveWhilePressed(PointerEventData& data);
    void Release(PointerEventData& data, bool cancelled);
    void UpdateRaycast(PointerEventData& data);

    float _dragThreshold = 10.0f;
    Ref<GameObject> _selected;
    std::map<int, PointerEventData> _pointers;
};

}  // namespace Engine
