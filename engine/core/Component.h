#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Transform;
class RectTransform;

// A behaviour attached to a GameObject. Lifecycle callbacks are virtual and must be overridden as public:
// the engine looks at which ones a type overrides to decide which per-frame lists it joins.
class Component : public Object {
public:
    // Every component is deleted through Object's virtual destructor, so the pool gets back its own size.
    VESSIN_BLOCK_POOLED

    GameObject* GetGameObject() const { return _gameObject; }
    // Where what the frame's walks read of a component starts: its object, then the derived class's fields.
    static constexpr size_t kWalkedFrom = 80;
    Transform* GetTransform() const;
    // The object's rect transform, or null when the object has a plain transform.
    RectTransform* GetRectTransform() const;

    const std::string& Name() const override;
    void SetName(std::string name) override;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy of a running scene.
    bool IsActiveAndEnabled() const { return _live; }

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    // Asks memory for what the frame callbacks read beyond the component itself (its parts through Refs), called a
    // couple of calls before them in each pass: a pass over a crowd would wait on memory at every call.
    virtual void PrefetchForFrame() const {}

    enum Callback : uint32_t {
        kUpdate = 1u << 0,
        kLateUpdate = 1u << 1,
        kFixedUpdate = 1u << 2,
        kApplicationPause = 1u << 3,
        kApplicationFocus = 1u << 4,
        kPrefetchForFrame = 1u << 5,
    };
    // Only those that ask for their parts are called for it: a pass over thousands of others skips the call.
    bool PrefetchesForFrame() const { return (_callbacks & kPrefetchForFrame) != 0; }

protected:
    Component() = default;
    Component(const Component& other) : Object(other), _enabled(other._enabled) {}

    void OnDestroyRequested(bool immediate) override;

private:
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    // What only adding, starting, copying and removing read comes first; what every frame's walks read comes
    // last, next to the fields of the derived class.
    Cloner _cloner = nullptr;
    int _slots[3] = {-1, -1, -1};  // positions in the runtime's Update, LateUpdate, FixedUpdate lists
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroyedCalled = false;
    uint32_t _callbacks = 0;
    bool _live = false;  // OnEnable delivered, OnDisable not yet
    bool _enabled = true;
    GameObject* _gameObject = nullptr;

    friend class GameObject;
    friend class Runtime;
    friend class ComponentList;
};

namespace detail {
template <class T>
constexpr uint32_t CallbackMask() {
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) mask |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
        mask |= Component::kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
        mask |= Component::kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), decltype(&Component::OnApplicationPause)>)
        mask |= Component::kApplicationPause;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationFocus), decltype(&Component::OnApplicationFocus)>)
        mask |= Component::kApplicationFocus;
    if constexpr (!std::is_same_v<decltype(&T::PrefetchForFrame), decltype(&Component::PrefetchForFrame)>)
        mask |= Component::kPrefetchForFrame;
    return mask;
}

template <class T>
std::unique_ptr<Component> CloneComponent(const Component& source) {
    if constexpr (std::is_copy_constructible_v<T>)
        return std::make_unique<T>(static_cast<const T&>(source));
    else
        return nullptr;
}
}  // namespace detail

}  // namespace Engine
