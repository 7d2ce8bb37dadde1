#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reactive/Observable.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, InitializePotentialDrag, BeginDrag, Drag, EndDrag };

// Calls the entries added for an event type when its object receives that event. An object only counts as a
// handler of the types it has entries for, so a trigger with a pointer-up entry does not take drags away from a
// scroll view above it.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    using EntryId = uint64_t;
    using Callback = std::function<void(PointerEventData&)>;

    EventTrigger() = default;
    // Entries are run-time state and are not copied.
    EventTrigger(const EventTrigger& other) : Component(other) {}

    // The object's trigger, added when it has none (a run-time pointer trigger).
    static EventTrigger* GetOrAdd(GameObject* go);

    EntryId AddEntry(EventTriggerType type, Callback callback);
    // The events of one type as a stream of copies of the event data; each subscription is an entry.
    Observable<PointerEventData> OnEventAsObservable(EventTriggerType type);
    bool RemoveEntry(EntryId id);
    bool HasEntry(EventTriggerType type) const;

    void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Run(EventTriggerType::InitializePotentialDrag, e); }
    void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }

private:
    struct Entry {
        EntryId id;
        EventTriggerType type;
        std::shared_ptr<Callback> callback;
    };
    void Run(EventTriggerType type, PointerEventData& e);

    std::vector<Entry> _entries;
    EntryId _nextId = 0;
};

}  // namespace Engine
