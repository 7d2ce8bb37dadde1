/*
 * Stores callbacks by event type and runs those that match an event. Entries hold their callback
 * through a shared pointer, which lets RemoveEntry reach the copies that Run is working through.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Engine {

EventTrigger* EventTrigger::GetOrAdd(GameObject* go) {
    if (!go) return nullptr;
    if (EventTrigger* t = go->GetComponent<EventTrigger>()) return t;
    return go->AddComponent<EventTrigger>();
}

Observable<PointerEventData> EventTrigger::OnEventAsObservable(EventTriggerType type) {
    // The reference is resolved at subscription and again at disposal, so the observable may
    // outlive the trigger. Each subscription adds an entry of its own; once the trigger is gone,
    // subscribing yields an empty disposable.
    Ref<EventTrigger> ref(this);
    return Observable<PointerEventData>([ref, type](ObserverPtr<PointerEventData> observer) -> DisposablePtr {
        EventTrigger* t = ref.Get();
        if (!t) return Disposable::Empty();
        const EntryId id = t->AddEntry(type, [observer](PointerEventData& e) { observer->OnNext(e); });
        return Disposable::Create([ref, id] {
            if (EventTrigger* alive = ref.Get()) alive->RemoveEntry(id);
        });
    });
}

EventTrigger::EntryId EventTrigger::AddEntry(EventTriggerType type, Callback callback) {
    const EntryId id = ++_nextId;
    _entries.push_back({id, type, std::make_shared<Callback>(std::move(callback))});
    return id;
}

bool EventTrigger::RemoveEntry(EntryId id) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it)
        if (it->id == id) {
            *it->callback = nullptr;
            _entries.erase(it);
            return true;
        }
    return false;
}

bool EventTrigger::HasEntry(EventTriggerType type) const {
    for (const Entry& e : _entries)
        if (e.type == type) return true;
    return false;
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& e) {
    // Callbacks may add or remove entries, so the loop runs over a copy. An entry added meanwhile
    // waits for the next event; one removed before its turn has an empty callback and is skipped.
    const std::vector<Entry> snapshot = _entries;
    for (const Entry& entry : snapshot)
        if (entry.type == type && *entry.callback) (*entry.callback)(e);
}

}  // namespace Engine
