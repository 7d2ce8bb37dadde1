#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/PooledFunction.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;

// An object in a scene's tree. It owns its components; the transform is always the first one.
class GameObject : public Object {
public:
    VESSIN_BLOCK_POOLED

    ~GameObject() override;

    // A new active object in the active scene, or under `parent` (keeping local values at zero).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The same with a rect transform, for canvas content.
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr);
    // An object outside every running scene (an object template): its components never wake, and
    // Instantiate copies it into a scene.
    static GameObject* CreateTemplate(std::string name, bool rect = false);

    // Copies the tree of `original`. References that the copied components hold to objects or components inside
    // the tree point into the copy; references outside it stay. Without a parent the copy is a root of the
    // active scene at the original's world placement.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    // Copies the component's object and returns the copy's matching component.
    template <class T>
    static T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false);

    // First active object with the tag in the loaded scenes, or null.
    static GameObject* FindWithTag(std::string_view tag);
    // First active object with the name in the loaded scenes, or null.
    static GameObject* Find(std::string_view name);

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same into `out` (cleared first), for a caller that keeps its list for reuse.
    template <class T>
    void GetComponentsInChildren(bool includeInactive, std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    int ComponentCount() const { return static_cast<int>(_components.size()); }
    Component* GetComponentAt(int index) const;
    // Changes (to a value no object has had) whenever a component is added, removed or marked for destruction:
    // what GetComponent finds on the object, and what a cache of it holds, stays the same while this does.
    uint64_t ComponentsVersion() const { return _componentsVersion; }
    // Where the user interface keeps its own record of the object (which of its components draw, fade or clip),
    // so that its walk over the tree finds it without a lookup: an index it hands out, -1 for none yet.
    int UiRecord() const { return _uiRecord; }
    void SetUiRecord(int index) const { _uiRecord = index; }

    Transform* GetTransform() const { return _transform; }
    RectTransform* GetRectTransform() const {
        return _transform && _transform->IsRect() ? static_cast<RectTransform*>(_transform) : nullptr;
    }

    void SetActive(bool active);
    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and under active parents (whether or not its scene is running).
    bool ActiveInHierarchy() const { return _activeInHierarchy; }

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    // Called once when the object is really destroyed (at the end of the frame of a Destroy, or when its scene
    // unloads), after its components' OnDestroy, whether or not it was ever active. Cancellation tokens and
    // subscriptions bound to the object hang on this. Added once they have run (from a parent's OnDestroy), a
    // listener runs at once.
    int AddDestroyListener(PooledFunction<void()> listener);
    void RemoveDestroyListener(int id);

    // The scene that holds the object (the template scene for object templates).
    Scene* GetScene() const { return _scene; }
    bool IsTemplate() const;

    // What a walk over the tree reads of the object: its id and flags, its transform, UI record and components'
    // version, from kWalkedFrom on.
    static constexpr size_t kWalkedFrom = 40;
    static constexpr size_t kWalkedBytes = 32;

    void SetName(std::string name) override;

protected:
    void OnDestroyRequested(bool immediate) override;

private:
    GameObject(std::string name, Scene* scene);
    void InstallTransform(std::unique_ptr<Transform> transform);
    void AttachComponent(std::unique_ptr<Component> component);
    void ReplaceTransformWithRect();
    // Components wake and enable when the object is live (active in the hierarchy of a running scene).
    bool IsLive() const;
    void RefreshHierarchyState();
    void UpdateFlags(std::vector<std::shared_ptr<LifeBlock>>& changed);
    void SyncComponents();
    void SetScene(Scene* scene);
    void ComponentsChanged() { _componentsVersion = ++_lastComponentsVersion; }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    // What every walk over the tree reads, side by side with the object's id and destroy flag, which end the
    // base: the UI walk asks memory ahead for those 32 bytes only (kWalkedFrom, kWalkedBytes).
    uint64_t _componentsVersion = ++_lastComponentsVersion;
    Transform* _transform = nullptr;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _wasLive = false;
    mutable int _uiRecord = -1;
    int _layer = 0;
    template <class T>
    using PooledVector = std::vector<T, BlockPoolAllocator<T>>;
    PooledVector<std::unique_ptr<Component>> _components;

    PooledVector<std::pair<int, PooledFunction<void()>>> _destroyListeners;
    int _nextListenerId = 1;
    bool _destroyListenersRan = false;  // a listener added later runs at once
    Scene* _scene = nullptr;
    std::string _tag = "Untagged";
    // Its copies' root name, made at the first copy and shared by all.
    mutable std::shared_ptr<const std::string> _cloneName;
    int _registryIndex = -1;
    static inline uint64_t _lastComponentsVersion = 0;

    friend class Runtime;
    friend class Transform;
    friend class Component;
    friend class Scene;
};

// ---- templates

template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
    if constexpr (std::is_same_v<T, RectTransform>) {
        if (!GetRectTransform()) ReplaceTransformWithRect();
        return GetRectTransform();
    } else {
        static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one transform");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        raw->_callbacks = detail::CallbackMask<T>();
        raw->_cloner = &detail::CloneComponent<T>;
        AttachComponent(std::move(component));
        return raw;
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components)
        if (!c->IsDestroyPending())
            if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
        if (!c->IsDestroyPending())
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& c : _components) {
        if (c->IsDestroyPending()) continue;
        if (T* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : _transform->Children()) {
        child->GetGameObject()->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
void GameObject::GetComponentsInChildren(bool includeInactive, std::vector<T*>& out) const {
    out.clear();
    CollectInChildren(out, includeInactive, false);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (Transform* t = _transform; t; t = t->Parent()) {
        GameObject* go = t->GetGameObject();
        if (!includeInactive && !go->_activeInHierarchy) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* GameObject::Instantiate(const T* original, Transform* parent, bool worldPositionStays) {
    if (!original || !original->GetGameObject()) return nullptr;
    const GameObject* source = original->GetGameObject();
    int index = -1;
    for (int i = 0; i < source->ComponentCount(); ++i)
        if (source->GetComponentAt(i) == original) index = i;
    GameObject* copy = Instantiate(source, parent, worldPositionStays);
    if (!copy || index < 0 || index >= copy->ComponentCount()) return nullptr;
    return dynamic_cast<T*>(copy->GetComponentAt(index));
}

}  // namespace Engine
