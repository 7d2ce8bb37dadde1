/*
 * Tracks the state of each pointer id and turns its input into handler calls on game objects.
 * ProcessPointer updates position and delta, then hands over to Press, MoveWhilePressed or
 * Release, which refresh the raycast and pass the same PointerEventData to the handlers. Press
 * picks the press, click and drag receivers, and the later steps work from those stored
 * references. Handlers may change that data or the hierarchy, so receivers are read again between
 * calls.
 */
#include "engine/ui/EventSystem.h"

#include <exception>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventTrigger.h"

namespace Engine {

namespace {

// A type not listed falls through to EndDrag, so a new handler interface needs its own line here.
template <class H>
constexpr EventTriggerType TriggerTypeOf() {
    if constexpr (std::is_same_v<H, IPointerDownHandler>) return EventTriggerType::PointerDown;
    if constexpr (std::is_same_v<H, IPointerUpHandler>) return EventTriggerType::PointerUp;
    if constexpr (std::is_same_v<H, IPointerClickHandler>) return EventTriggerType::PointerClick;
    if constexpr (std::is_same_v<H, IInitializePotentialDragHandler>) return EventTriggerType::InitializePotentialDrag;
    if constexpr (std::is_same_v<H, IBeginDragHandler>) return EventTriggerType::BeginDrag;
    if constexpr (std::is_same_v<H, IDragHandler>) return EventTriggerType::Drag;
    return EventTriggerType::EndDrag;
}

template <class H>
H* AsHandler(Component* c) {
    if (!c || !c->IsActiveAndEnabled() || c->IsDestroyPending()) return nullptr;
    H* h = dynamic_cast<H*>(c);
    if (!h) return nullptr;
    // A trigger counts only for events it has an entry for. Otherwise an object with a trigger for
    // clicks would also catch drags meant for a list above it.
    if (auto* trigger = dynamic_cast<EventTrigger*>(c); trigger && !trigger->HasEntry(TriggerTypeOf<H>()))
        return nullptr;
    return h;
}

template <class H>
bool HasHandler(GameObject* go) {
    if (!go || !go->ActiveInHierarchy()) return false;
    for (int i = 0; i < go->ComponentCount(); ++i)
        if (AsHandler<H>(go->GetComponentAt(i))) return true;
    return false;
}

// The nearest object from `start` up that handles H.
template <class H>
GameObject* FindHandler(GameObject* start) {
    for (Transform* t = start ? start->GetTransform() : nullptr; t; t = t->Parent())
        if (HasHandler<H>(t->GetGameObject())) return t->GetGameObject();
    return nullptr;
}

// Calls every component of `target` that handles H. A handler that throws is logged; the others still run.
template <class H, class F>
bool Execute(GameObject* target, F&& call) {
    if (!target) return false;
    // Handlers are collected before the first call, because a handler may add or remove components
    // on the target.
    std::vector<Ref<Component>> handlers;
    for (int i = 0; i < target->ComponentCount(); ++i)
        if (AsHandler<H>(target->GetComponentAt(i))) handlers.emplace_back(target->GetComponentAt(i));
    for (const Ref<Component>& ref : handlers) {
        // Checked again, as an earlier handler may have disabled or destroyed this one.
        H* h = AsHandler<H>(ref.Get());
        if (!h) continue;
        try {
            call(*h);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a pointer event handler: ") + e.what(), ref.Get());
        }
    }
    // True when the target had handlers at the start, even if they were skipped or threw.
    return !handlers.empty();
}

}  // namespace

EventSystem* EventSystem::Current() {
    return Runtime::Current().GetService<UiSystem>().CurrentEventSystem();
}

void EventSystem::SetCurrent(EventSystem* eventSystem) {
    Runtime::Current().GetService<UiSystem>().SetCurrentEventSystem(eventSystem);
}

void EventSystem::OnEnable() {
    Runtime::Current().GetService<UiSystem>().RegisterEventSystem(this);
}

void EventSystem::OnDisable() {
    Runtime& rt = Runtime::Current();
    rt.GetService<UiSystem>().UnregisterEventSystem(this);
    // No handlers are called during teardown.
    if (rt.IsTearingDown()) return;
    // Presses in progress end without a click, so no widget stays pressed.
    for (auto& [id, data] : _pointers)
        if (data.pressed) Release(data, true);
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second;
}

std::vector<UiRaycastHit> EventSystem::RaycastAll(Vector2 screenPoint) const {
    return Runtime::Current().GetService<UiSystem>().RaycastAll(screenPoint);
}

void EventSystem::UpdateRaycast(PointerEventData& data) {
    const std::vector<UiRaycastHit> hits = RaycastAll(data.position);
    if (hits.empty()) {
        data.pointerCurrentRaycast.Reset();
        data.enterEventCamera.Reset();
    } else {
        data.pointerCurrentRaycast = hits.front().gameObject;
        data.enterEventCamera = hits.front().camera;
    }
}

void EventSystem::ProcessPointer(const PointerInputEvent& event) {
    // Runs only when a new id meets 32 or more stored pointers. Pressed ones are kept, so the map
    // can still grow past 32. Erasing ends the life of the data that GetPointerData returned for a
    // released pointer.
    if (_pointers.size() >= 32 && !_pointers.count(event.pointerId)) {
        // Touch ids keep growing on some hosts: forget released pointers.
        for (auto it = _pointers.begin(); it != _pointers.end();)
            it = it->second.pressed ? std::next(it) : _pointers.erase(it);
    }
    auto [it, created] = _pointers.try_emplace(event.pointerId);
    PointerEventData& data = it->second;
    if (created) data.pointerId = event.pointerId;
    data.delta = event.position - data.position;
    data.position = event.position;
    switch (event.action) {
        case PointerAction::Down:
            if (data.pressed) Release(data, true);  // a lost release: end the old press first
            // The way from the last known position to the press is not a movement of this press.
            data.delta = {};
            Press(data);
            break;
        case PointerAction::Move:
            // The target is refreshed without a press too, so the data shows what a hovering
            // pointer is over.
            UpdateRaycast(data);
            if (data.pressed) MoveWhilePressed(data);
            break;
        // An up or cancel without a press in progress sends nothing, for instance an up that
        // follows a cancel.
        case PointerAction::Up:
            if (data.pressed) Release(data, false);
            break;
        case PointerAction::Cancel:
            if (data.pressed) Release(data, true);
            break;
    }
}

void EventSystem::Press(PointerEventData& data) {
    UpdateRaycast(data);
    GameObject* hit = data.pointerCurrentRaycast.Get();
    // The whole state of the press is set before a handler runs, so handlers see it complete and
    // may alter it. Clearing useDragThreshold, for example, makes the next move start the drag at
    // any distance.
    data.pressed = true;
    data.dragging = false;
    data.eligibleForClick = true;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pressTime = Time::UnscaledTimeAsDouble();
    data.rawPointerPress = hit;
    data.pressEventCamera = data.enterEventCamera;

    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    GameObject* click = FindHandler<IPointerClickHandler>(hit);
    data.pointerClick = click;
    // Without a pointer-down handler the click handler's object stands in as the pressed one, and
    // so becomes the selected object. A press that finds neither clears the selection.
    data.pointerPress = press ? press : click;
    data.pointerDrag = FindHandler<IDragHandler>(hit);
    _selected = data.pointerPress.Get();

    if (press) Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    if (GameObject* drag = data.pointerDrag.Get())
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::MoveWhilePressed(PointerEventData& data) {
    if (!data.dragging && data.pointerDrag.Get()) {
        // Measured in a straight line from the press, not along the path. With threshold 10, a
        // press at (100, 100) starts dragging at (106, 108), which is exactly 10 away.
        const float moved = (data.position - data.pressPosition).Magnitude();
        if (!data.useDragThreshold || moved >= _dragThreshold) {
            data.dragging = true;
            // Set for the rest of the press: moving back to the start does not bring the click
            // back.
            data.eligibleForClick = false;
            Execute<IBeginDragHandler>(data.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        }
    }
    // The move that starts a drag goes on from here, so its receiver gets begin-drag and drag from
    // the same event.
    if (!data.dragging) return;
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    // A press held by another object than the one dragged ends now (a button under a scrolled list).
    if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
        // Cleared before the call, so Release does not send a second pointer-up.
        data.pointerPress.Reset();
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    // The begin-drag handler may have handed the gesture on.
    drag = data.pointerDrag.Get();
    if (drag) Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

// Ends a press in the order pointer-up, click, end-drag. A cancelled press skips only the click;
// pointer-up and end-drag are still sent, so widgets can leave their pressed or dragged state.
void EventSystem::Release(PointerEventData& data, bool cancelled) {
    UpdateRaycast(data);
    data.pressed = false;
    GameObject* press = data.pointerPress.Get();
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Looked up after the pointer-up handlers ran, so a click handler they disabled or removed no
    // longer gets the click.
    GameObject* clickNow = FindHandler<IPointerClickHandler>(data.pointerCurrentRaycast.Get());
    GameObject* click = data.pointerClick.Get();
    if (!cancelled && data.eligibleForClick && click && click == clickNow) {
        const double now = Time::UnscaledTimeAsDouble();
        // A click 0.2 s after the previous one raises the count from 1 to 2; one that follows 0.4
        // s later starts again at 1.
        data.clickCount = now - data.clickTime < 0.3 ? data.clickCount + 1 : 1;
        data.clickTime = now;
        Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging)
        if (GameObject* drag = data.pointerDrag.Get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // The receivers are cleared last, because the handlers above may still read them from the
    // data.
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.pointerClick.Reset();
    data.pointerDrag.Reset();
    data.rawPointerPress.Reset();
}

}  // namespace Engine
