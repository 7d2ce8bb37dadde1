/*
 * Passes a component's transform and name lookups on to the game object it sits on, and turns
 * changes of its enabled flag and destroy requests into calls on the current runtime. While it has
 * no object, the transforms are null and the name is its own.
 */
#include "engine/core/Component.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

Transform* Component::GetTransform() const {
    return _gameObject ? _gameObject->GetTransform() : nullptr;
}
RectTransform* Component::GetRectTransform() const {
    return _gameObject ? _gameObject->GetRectTransform() : nullptr;
}

const std::string& Component::Name() const {
    return _gameObject ? _gameObject->Name() : Object::Name();
}

void Component::SetName(std::string name) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    // Fails when a field is added after _gameObject or the base class changes size: kWalkedFrom
    // must then be changed to match.
    static_assert(offsetof(Component, _gameObject) == kWalkedFrom && sizeof(Component) == kWalkedFrom + 8,
                  "a walk asks memory ahead for a component from its object on");
#pragma GCC diagnostic pop
    if (_gameObject)
        _gameObject->SetName(std::move(name));
    else
        Object::SetName(std::move(name));
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Off a live object the runtime is not told; the flag alone keeps the choice.
    if (!_gameObject || !_gameObject->IsLive()) return;
    Runtime& rt = Runtime::Current();
    if (enabled)
        rt.Enable(this);
    else
        rt.Disable(this);
}

void Component::OnDestroyRequested(bool immediate) {
    if (dynamic_cast<Transform*>(this)) {
        Log::Error("A transform cannot be destroyed; destroy its game object instead", this);
        return;
    }
    Runtime& rt = Runtime::Current();
    if (immediate) {
        rt.DestroyComponentNow(this);
    } else {
        // Marked first, so that the object and the layout, told next, already find it pending; the
        // queue gets it last.
        MarkDestroyPending();
        if (_gameObject) _gameObject->ComponentsChanged();
        Runtime::NoteLayoutChange(this);
        rt.QueueDestroy(this);
    }
}

}  // namespace Engine
