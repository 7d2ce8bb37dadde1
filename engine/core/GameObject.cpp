/*
 * Builds game objects, keeps their active state in step with the tree, copies whole trees and
 * finds objects by tag or name. Creation goes through the Runtime, which registers the object;
 * components are then owned here, with the transform in slot 0. A change of activity or scene
 * first settles the flags of the subtree and only then wakes, enables or disables components
 * through the Runtime. Instantiate joins these paths: it builds inert shells in the template
 * scene, fills and links them, moves the root to its real scene and refreshes the state last.
 */
#include "engine/core/GameObject.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/ScratchList.h"

namespace Engine {

GameObject::GameObject(std::string name, Scene* scene) : _scene(scene) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(GameObject, _instanceId) >= kWalkedFrom &&
                      offsetof(GameObject, _destroyPending) >= kWalkedFrom &&
                      offsetof(GameObject, _componentsVersion) >= kWalkedFrom &&
                      offsetof(GameObject, _uiRecord) + sizeof(_uiRecord) <= kWalkedFrom + kWalkedBytes &&
                      offsetof(GameObject, _activeInHierarchy) < kWalkedFrom + kWalkedBytes &&
                      offsetof(GameObject, _transform) + sizeof(_transform) <= kWalkedFrom + kWalkedBytes,
                  "the UI walk asks memory ahead only for the part of the object it reads");
#pragma GCC diagnostic pop
    SetName(std::move(name));
}

// Drops the cached copy name, so the next Instantiate builds it from the new name.
void GameObject::SetName(std::string name) {
    Object::SetName(std::move(name));
    _cloneName.reset();
}

// Pops from the back, so components go in reverse order and the transform, at the front, is
// destroyed last.
GameObject::~GameObject() {
    while (!_components.empty()) _components.pop_back();
}

bool GameObject::IsTemplate() const {
    return _scene && _scene->_isTemplateScene;
}

// Being active is not enough: an active object in the template scene, or in one not yet running or
// loaded, is not live, and its components stay asleep.
bool GameObject::IsLive() const {
    return _activeInHierarchy && _scene && _scene->_running && _scene->_loaded;
}

Component* GameObject::GetComponentAt(int index) const {
    if (index < 0 || index >= ComponentCount()) return nullptr;
    return _components[static_cast<size_t>(index)].get();
}

namespace {
GameObject* CreateIn(std::string name, Transform* parent, Scene* scene, bool rect);
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateIn(std::move(name), parent, nullptr, false);
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    return CreateIn(std::move(name), parent, nullptr, true);
}

GameObject* GameObject::CreateTemplate(std::string name, bool rect) {
    return CreateIn(std::move(name), nullptr, Runtime::Current().TemplateScene(), rect);
}

namespace {
// Picks the scene in order: the one given, the parent's, the active one, and at last a new
// "Untitled", so CreateObject gets a scene even when none was open.
GameObject* CreateIn(std::string name, Transform* parent, Scene* scene, bool rect) {
    Runtime& rt = Runtime::Current();
    if (!scene) scene = parent ? parent->GetGameObject()->GetScene() : rt.ActiveScene();
    if (!scene) scene = rt.CreateScene("Untitled");
    return rt.CreateObject(std::move(name), scene, parent, rect);
}
}  // namespace

void GameObject::InstallTransform(std::unique_ptr<Transform> transform) {
    transform->_gameObject = this;
    transform->_objectActive = _activeInHierarchy;
    // The cloner must match the real type: copying a rect as a plain Transform would lose its rect
    // part.
    transform->_cloner =
        transform->IsRect() ? &detail::CloneComponent<RectTransform> : &detail::CloneComponent<Transform>;
    _transform = transform.get();
    _components.insert(_components.begin(), std::move(transform));
    ComponentsChanged();
}

// The raw pointer stays good after the move, even if waking the component adds others and the
// vector reallocates.
void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    ComponentsChanged();
    if (!IsLive()) return;
    Runtime& rt = Runtime::Current();
    rt.Awaken(raw);
    // Asked again because waking may run code that deactivates the object, disables the component
    // or destroys it.
    if (IsLive() && raw->_enabled && !raw->IsDestroyPending()) rt.Enable(raw);
}

// Swaps the plain transform for a rect one in place: the rect takes over the parent, children,
// sibling position, layout marks and slot 0. Pointers to the old transform must not be kept across
// this call.
void GameObject::ReplaceTransformWithRect() {
    Transform* old = _transform;
    auto rect = std::make_unique<RectTransform>();
    const Vector3 localPosition = old->LocalPosition();
    rect->_localRotation = old->_localRotation;
    rect->_localScale = old->_localScale;
    rect->_gameObject = this;
    rect->_objectActive = old->_objectActive;
    rect->_cloner = &detail::CloneComponent<RectTransform>;
    rect->_parent = old->_parent;
    TransformList& siblings = old->SiblingList();
    // Replaces the entry where it stands, so the sibling order does not change.
    for (auto& s : siblings)
        if (s == old) s = rect.get();
    rect->_children = std::move(old->_children);
    // Without this the children would still point to the transform that is about to be buried.
    for (Transform* c : rect->_children) c->_parent = rect.get();
    rect->_layoutHere = old->_layoutHere;
    rect->_layoutInSubtree = old->_layoutInSubtree;
    Transform::TouchLayout();
    rect->MarkRectDirtyRecursive();
    // Set only now, when the rect has its parent and children; the value was read while the old
    // transform still had its own.
    rect->SetLocalPosition(localPosition);

    Runtime& rt = Runtime::Current();
    std::unique_ptr<Component> previous = std::move(_components.front());
    rt.Disable(previous.get());
    _transform = rect.get();
    _components.front() = std::move(rect);
    ComponentsChanged();
    previous->MarkDead();
    rt.Bury(std::move(previous));
    if (IsLive()) {
        rt.Awaken(_transform);
        rt.Enable(_transform);
    }
}

int GameObject::AddDestroyListener(PooledFunction<void()> listener) {
    const int id = _nextListenerId++;
    // Asked for by an OnDestroy of a parent once this object's listeners have run: nothing would call it later.
    if (_destroyListenersRan) {
        if (listener) listener();
        return id;
    }
    _destroyListeners.emplace_back(id, std::move(listener));
    return id;
}

// Empties the entry instead of erasing it, so the list does not shift under a walk in progress. An
// unknown id does nothing.
void GameObject::RemoveDestroyListener(int id) {
    for (auto& [key, fn] : _destroyListeners)
        if (key == id) fn = nullptr;
}

// Under an inactive parent only the object's own flag changes: nothing becomes live, so no
// component is called until the parent is activated.
void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshHierarchyState();
}

// Changes only the scene pointers of the subtree. The caller looks after the scene's root list and
// calls RefreshHierarchyState afterwards, since liveness depends on the scene.
void GameObject::SetScene(Scene* scene) {
    _scene = scene;
    for (Transform* c : _transform->Children()) c->GetGameObject()->SetScene(scene);
}

// Goes from parent to child, because each object reads its parent's fresh flag. Only objects whose
// liveness flipped are listed: a child switched off by itself stays out when its parent is
// activated.
void GameObject::UpdateFlags(std::vector<std::shared_ptr<LifeBlock>>& changed) {
    const Transform* parent = _transform->Parent();
    _activeInHierarchy = _activeSelf && (!parent || parent->GetGameObject()->_activeInHierarchy);
    _transform->_objectActive = _activeInHierarchy;
    const bool live = IsLive();
    if (live != _wasLive) {
        _wasLive = live;
        changed.push_back(LifeHandle());
    }
    for (Transform* c : _transform->Children()) c->GetGameObject()->UpdateFlags(changed);
}

void GameObject::RefreshHierarchyState() {
    // First settle every flag of the subtree, then run the callbacks, so that a callback sees a consistent
    // hierarchy and may itself activate or deactivate objects.
    // In kept memory, one list for each depth of callbacks that change the hierarchy again: a sound or an effect
    // switched on and off asks the heap for nothing.
    ScratchList<std::vector<std::shared_ptr<LifeBlock>>> scratch;
    std::vector<std::shared_ptr<LifeBlock>>& changed = scratch.Get();
    UpdateFlags(changed);
    // A callback may destroy an object further down the list. The life block outlives it and then
    // holds null, so the object is skipped.
    for (const auto& life : changed)
        if (auto* go = static_cast<GameObject*>(life->object)) go->SyncComponents();
}

void GameObject::SyncComponents() {
    Runtime& rt = Runtime::Current();
    // Walks by index and reads the size each time, as a callback may add components. Liveness is
    // also read for each one: if the first component's waking deactivates the object, the rest are
    // disabled.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (IsLive()) {
            rt.Awaken(c);
            if (IsLive() && c->_enabled && !c->IsDestroyPending()) rt.Enable(c);
        } else {
            rt.Disable(c);
        }
    }
}

void GameObject::OnDestroyRequested(bool immediate) {
    Runtime& rt = Runtime::Current();
    if (immediate) {
        rt.DestroyObjectNow(this);
    } else {
        MarkDestroyPending();
        if (_transform && _transform->UnderLayout()) Transform::TouchLayout();  // its group stops counting it
        rt.QueueDestroy(this);
    }
}

namespace {
// A source object with the index of its parent among the sources (-1 for the root).
struct CloneSource {
    const GameObject* object;
    int parent;
};

// Puts each parent before its children. A with children B and D, and C under B, gives A(-1), B(0),
// C(1), D(0).
void CollectPreOrder(const GameObject* go, int parent, std::vector<CloneSource>& out) {
    const int index = static_cast<int>(out.size());
    out.push_back({go, parent});
    for (Transform* c : go->GetTransform()->Children()) CollectPreOrder(c->GetGameObject(), index, out);
}

// What one Instantiate works in, kept from one call to the next (a component's copy may itself instantiate:
// each depth of nested calls has its own).
struct CloneBuffers {
    std::vector<CloneSource> sources;
    std::vector<GameObject*> copies;
    CloneRemap::Map map;
    // Named as the standard containers' own, for ScratchList.
    void clear() {
        sources.clear();
        copies.clear();
        map.clear();
    }
};
}  // namespace

GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate: the original object is null");
        return nullptr;
    }
    Runtime& rt = Runtime::Current();
    ScratchList<CloneBuffers> scratch;
    std::vector<CloneSource>& sources = scratch.Get().sources;
    std::vector<GameObject*>& copies = scratch.Get().copies;
    CloneRemap::Map& map = scratch.Get().map;
    // The list is complete before any copy exists, so a copy placed inside its own original is not
    // copied again.
    CollectPreOrder(original, -1, sources);

    // Every object and component of the tree gets its copy's life block first, so that references copied in
    // the next step can be redirected to objects that do not exist yet.
    for (const CloneSource& source : sources) {
        const GameObject* src = source.object;
        // Shells start in the template scene, so nothing in them can wake while the tree is half
        // built.
        GameObject* copy = rt.RegisterShell({}, rt.TemplateScene());
        if (!copies.empty()) {
            copy->_name = src->_name;
        } else {
            // Only the root gets the suffix: "Crate" with a child "Lid" becomes "Crate(Clone)"
            // with "Lid", and a copy of that copy is "Crate(Clone)(Clone)".
            if (!original->_cloneName)
                original->_cloneName = MakePooledShared<const std::string>(original->Name() + "(Clone)");
            copy->_name = original->_cloneName;
        }
        copy->_tag = src->_tag;
        copy->_layer = src->_layer;
        copy->_activeSelf = src->_activeSelf;
        map.emplace_back(src->LifeHandle().get(), copy->LifeHandle());
        for (const auto& c : src->_components) map.emplace_back(c->LifeHandle().get(), MakeLifeBlock());
        copies.push_back(copy);
    }
    // Must come after the last entry is added and before the first lookup.
    CloneRemap::Sort(map);
    {
        CloneRemap::Scope scope(map);
        for (size_t i = 0; i < sources.size(); ++i) {
            const GameObject* src = sources[i].object;
            GameObject* copy = copies[i];
            copy->_components.reserve(src->_components.size());
            for (const auto& c : src->_components) {
                if (c->IsDestroyPending()) continue;
                std::unique_ptr<Component> clone = c->_cloner ? c->_cloner(*c) : nullptr;
                if (!clone) {
                    Log::Error("Instantiate: a component of '" + src->Name() + "' cannot be copied", src);
                    continue;
                }
                // The clone takes the block reserved for it above, the same one that redirected
                // references already hold.
                if (const std::shared_ptr<LifeBlock>* life = CloneRemap::Find(map, c->LifeHandle().get()))
                    clone->AdoptLife(*life);
                // AddComponent sets these two from the static type, which is not known here, so
                // they are carried over from the source.
                clone->_callbacks = c->_callbacks;
                clone->_cloner = c->_cloner;
                clone->_gameObject = copy;
                if (c.get() == src->_transform) {
                    copy->_transform = static_cast<Transform*>(clone.get());
                    // Its children are attached below: their list takes its size once.
                    copy->_transform->_children.reserve(src->_transform->_children.size());
                }
                copy->_components.push_back(std::move(clone));
                copy->ComponentsChanged();
            }
        }
    }
    // Starts at 1 because the root's parent index is -1, which is no valid position in copies.
    for (size_t i = 1; i < sources.size(); ++i)
        copies[i]->_transform->AttachTo(copies[static_cast<size_t>(sources[i].parent)]->_transform, -1);

    GameObject* root = copies.front();
    Transform* rt_ = root->_transform;
    if (parent) {
        rt_->AttachTo(parent, -1);
        root->SetScene(parent->GetGameObject()->GetScene());
        rt_->MarkRectDirtyRecursive();
        // Otherwise the copied local values apply under the new parent: local (1,0,0) under an
        // unrotated, unscaled parent at (5,0,0) lands at (6,0,0). With the flag, world position
        // and rotation are restored, but not world scale.
        if (worldPositionStays) {
            rt_->SetPosition(original->_transform->Position());
            rt_->SetRotation(original->_transform->Rotation());
        }
    } else {
        Scene* scene = rt.ActiveScene() ? rt.ActiveScene() : rt.CreateScene("Untitled");
        scene->_roots.push_back(rt_);
        root->SetScene(scene);
        rt_->MarkRectDirtyRecursive();
        // A root's local values are already its world values, so only an original with a parent
        // needs its placement carried over.
        if (original->_transform->Parent()) {
            rt_->SetPosition(original->_transform->Position());
            rt_->SetRotation(original->_transform->Rotation());
        }
    }
    // Must stay last: this is where the copy's components first wake, and they may look at the
    // whole tree, its scene and its placement.
    root->RefreshHierarchyState();
    return root;
}

namespace {
// Looks at all registered objects, so the cost grows with their number. Among matches the lowest
// instance id wins, whatever the registry order: ids 42, 17 and 30 give 17. Objects waiting for
// destruction are passed over; no match gives null.
template <class Pred>
GameObject* FindFirst(Pred pred) {
    GameObject* best = nullptr;
    for (const auto& go : Runtime::Current().Objects()) {
        Scene* s = go->GetScene();
        if (!s || !s->IsRunning() || !s->IsLoaded() || !go->ActiveInHierarchy() || go->IsDestroyPending()) continue;
        if (pred(*go) && (!best || go->GetInstanceID() < best->GetInstanceID())) best = go.get();
    }
    return best;
}
}  // namespace

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindFirst([tag](const GameObject& go) { return go.CompareTag(tag); });
}

// The name must match exactly: "Crate" does not find "Crate(Clone)".
GameObject* GameObject::Find(std::string_view name) {
    return FindFirst([name](const GameObject& go) { return go.Name() == name; });
}

}  // namespace Engine
