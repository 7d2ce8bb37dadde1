#include "engine/ui/EventTrigger.h"

namespace Engine {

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
    const std::vector<Entry> snapshot = _entries;
    for (const Entry& entry : snapshot)
        if (entry.type == type && *entry.callback) (*entry.callback)(e);
}

}  // namespace Engine
