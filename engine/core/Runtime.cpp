#include "engine/core/Runtime.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Scene.h"

namespace Engine {

// ---- ComponentList

void ComponentList::Add(Component* c) {
    if (c->_slots[_slot] >= 0) return;
    c->_slots[_slot] = static_cast<int>(_items.size());
    _items.push_back(c);
}

void ComponentList::Remove(Component* c) {
    const int index = c->_slots[_slot];
    if (index < 0) return;
    // A hole, closed by the next pass: a burst of removals costs O(1) each, not a compaction each.
    _items[static_cast<size_t>(index)] = nullptr;
    c->_slots[_slot] = -1;
    _holes = true;
}

namespace {

// The components of a pass lie wherever their objects were made: each is asked for a few calls before its own,
// so that a pass over a crowd does not wait on memory at every call. A callback may grow the list, so the index
// is checked against its size now; a null entry only costs a useless prefetch.
constexpr size_t kCallsAhead = 8;

[[gnu::always_inline]] inline void PrefetchComponent(const std::vector<Component*>& items, size_t i) {
    // Three lines: the engine's part of the component (its table and flags) and the first of its own fields, where
    // a component keeps what its update reads (the Refs to its parts, its state). More cost a pass over many small
    // components more than they saved a crowd's.
    if (i < items.size()) PrefetchBytes<3 * 64>(items[i]);
}

// Its parts a little later, once its head has come in: asking for them reads the component.
constexpr size_t kPartsAhead = 4;

[[gnu::always_inline]] inline void PrefetchParts(const std::vector<Component*>& items, size_t i) {
    if (i < items.size())
        if (const Component* c = items[i]; c && c->PrefetchesForFrame()) c->PrefetchForFrame();
}

}  // namespace

template <class F>
void ComponentList::ForEach(F&& f) {
    const size_t count = _items.size();
    if (_iterating > 0 || !_holes) {
        ++_iterating;
        for (size_t i = 0; i < count; ++i) {
            PrefetchComponent(_items, i + kCallsAhead);
            PrefetchParts(_items, i + kPartsAhead);
            if (Component* c = _items[i]) f(c);
        }
        --_iterating;
        if (_iterating == 0 && _holes) Compact();
        return;
    }
    // The holes of the last frame close while the pass runs: each live one moves down to the next free place
    // just before its call, where its memory is being read anyway, so the list keeps its order without a pass
    // of its own. A callback's removal leaves a hole where the component sits now (before or after the
    // cursor); what it adds goes to the end, beyond this pass.
    ++_iterating;
    _holes = false;
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        PrefetchComponent(_items, i + kCallsAhead);
        PrefetchParts(_items, i + kPartsAhead);
        Component* c = _items[i];
        if (!c) continue;
        if (kept != i) {
            _items[kept] = c;
            _items[i] = nullptr;
            c->_slots[_slot] = static_cast<int>(kept);
        }
        ++kept;
        f(c);
    }
    --_iterating;
    // Those added during the pass follow the kept ones.
    for (size_t i = count; i < _items.size(); ++i) {
        if (Component* c = _items[i]) {
            c->_slots[_slot] = static_cast<int>(kept);
            _items[kept++] = c;
        }
    }
    _items.resize(kept);
}

void ComponentList::Compact() {
    size_t w = 0;
    for (size_t r = 0; r < _items.size(); ++r) {
        if (Component* c = _items[r]) {
            c->_slots[_slot] = static_cast<int>(w);
            _items[w++] = c;
        }
    }
    _items.resize(w);
    _holes = false;
}

// ---- Runtime

Runtime& Runtime::Current() {
    if (!_current) throw std::logic_error("No engine runtime exists");
    return *_current;
}

Runtime::Runtime() {
    if (_current) throw std::logic_error("Another engine runtime is current");
    _current = this;
    // What an earlier runtime on this thread gave back is reused in address order, as fresh memory would be.
    BlockPool::SortKept();
    _scenes.push_back(std::unique_ptr<Scene>(new Scene("(templates)", 0)));
    _templateScene = _scenes.back().get();
    _templateScene->_isTemplateScene = true;
}

Runtime::~Runtime() {
    _tearingDown = true;
    for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it)
        if (!(*it)->_isTemplateScene) UnloadScene(it->get());
    ProcessDestroys();
    while (!_templateScene->_roots.empty()) DestroyObjectNow(_templateScene->_roots.back()->GetGameObject());
    // Shells of an Instantiate that threw midway are the only objects left.
    while (!_objects.empty()) DestroyObjectNow(_objects.back().get());
    _graveyardAging.clear();
    _graveyard.clear();
    _componentGraveyardAging.clear();
    _componentGraveyard.clear();
    _pendingStarts.clear();
    // A service's destructor may still look up services created before it.
    while (!_services.empty()) {
        std::unique_ptr<RuntimeService> last = std::move(_services.back().second);
        _serviceIndex.erase(_services.back().first);
        _services.pop_back();
        last.reset();
    }
    _current = nullptr;
}

// ---- scenes

Scene* Runtime::CreateScene(std::string name, bool running) {
    _scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), _nextSceneHandle++)));
    Scene* scene = _scenes.back().get();
    scene->_running = running;
    if (!_activeScene) _activeScene = scene;
    return scene;
}

void Runtime::StartScene(Scene* scene) {
    if (!scene || !scene->_loaded || scene->_running || scene->_isTemplateScene) return;
    scene->_running = true;
    const TransformList roots = scene->_roots;
    for (Transform* root : roots) root->GetGameObject()->RefreshHierarchyState();
}

void Runtime::UnloadScene(Scene* scene) {
    if (!scene || !scene->_loaded || scene->_isTemplateScene) return;
    while (!scene->_roots.empty()) DestroyObjectNow(scene->_roots.back()->GetGameObject());
    // Its objects' memory comes back with the graveyard, two frame ends from now; the next scene's crowd will
    // be made from it.
    if (!_tearingDown) _sortPoolAtFrame = _time.frameCount + 2;
    scene->_loaded = false;
    scene->_running = false;
    if (_activeScene == scene) {
        _activeScene = nullptr;
        for (const auto& s : _scenes)
            if (s->_loaded && !s->_isTemplateScene) {
                _activeScene = s.get();
                break;
            }
    }
}

void Runtime::SetActiveScene(Scene* scene) {
    if (scene && scene->_loaded && !scene->_isTemplateScene) _activeScene = scene;
}

int Runtime::SceneCount() const {
    int n = 0;
    for (const auto& s : _scenes)
        if (s->_loaded && !s->_isTemplateScene) ++n;
    return n;
}

Scene* Runtime::GetSceneAt(int index) const {
    int n = 0;
    for (const auto& s : _scenes)
        if (s->_loaded && !s->_isTemplateScene && n++ == index) return s.get();
    return nullptr;
}

Scene* Runtime::GetSceneByName(std::string_view name) const {
    for (const auto& s : _scenes)
        if (s->_loaded && !s->_isTemplateScene && s->_name == name) return s.get();
    return nullptr;
}

// ---- objects

GameObject* Runtime::Register(std::unique_ptr<GameObject> object) {
    object->_registryIndex = static_cast<int>(_objects.size());
    _objects.push_back(std::move(object));
    return _objects.back().get();
}

GameObject* Runtime::RegisterShell(std::string name, Scene* scene) {
    return Register(std::unique_ptr<GameObject>(new GameObject(std::move(name), scene)));
}

GameObject* Runtime::CreateObject(std::string name, Scene* scene, Transform* parent, bool rect) {
    GameObject* go = RegisterShell(std::move(name), scene);
    go->InstallTransform(rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>());
    if (parent)
        go->_transform->AttachTo(parent, -1);
    else
        scene->_roots.push_back(go->_transform);
    go->RefreshHierarchyState();
    return go;
}

void Runtime::Unregister(GameObject* object) {
    const int index = object->_registryIndex;
    if (index < 0 || index >= static_cast<int>(_objects.size()) || _objects[index].get() != object) return;
    std::unique_ptr<GameObject> owned = std::move(_objects[index]);
    if (index != static_cast<int>(_objects.size()) - 1) {
        _objects[index] = std::move(_objects.back());
        _objects[index]->_registryIndex = index;
    }
    _objects.pop_back();
    owned->_registryIndex = -1;
    if (owned->_uiRecord >= 0) _releasedUiRecords.emplace_back(owned->_uiRecord, owned->GetInstanceID());
    _graveyard.push_back(std::move(owned));
}

void Runtime::Bury(std::unique_ptr<Component> component) {
    _componentGraveyard.push_back(std::move(component));
}

void Runtime::QueueDestroy(GameObject* object) {
    _destroyQueue.push_back(object);
}
void Runtime::QueueDestroy(Component* component) {
    _componentDestroyQueue.push_back(component);
}

void Runtime::Invoke(Component* c, void (Component::*fn)(), const char* what) {
    try {
        (c->*fn)();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + what + ": " + e.what(), c);
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + what, c);
    }
}

void Runtime::NoteLayoutChange(Component* c) {
    // A layout element (or an arranged child) coming or going changes what its layout controllers see.
    if (const Transform* t = c->GetTransform(); t && t->UnderLayout()) Transform::TouchLayout();
}

void Runtime::Awaken(Component* c) {
    if (c->_awoken) return;
    c->_awoken = true;
    Invoke(c, &Component::Awake, "Awake");
}

void Runtime::Enable(Component* c) {
    if (c->_live || !c->_awoken) return;
    c->_live = true;
    if (c->_callbacks & Component::kUpdate) _update.Add(c);
    if (c->_callbacks & Component::kLateUpdate) _lateUpdate.Add(c);
    if (c->_callbacks & Component::kFixedUpdate) _fixedUpdate.Add(c);
    NoteLayoutChange(c);
    if (!c->_started && !c->_startQueued) {
        c->_startQueued = true;
        _pendingStarts.push_back(c->LifeHandle());
    }
    Invoke(c, &Component::OnEnable, "OnEnable");
}

void Runtime::Disable(Component* c) {
    if (!c->_live) return;
    c->_live = false;
    _update.Remove(c);
    _lateUpdate.Remove(c);
    _fixedUpdate.Remove(c);
    NoteLayoutChange(c);
    Invoke(c, &Component::OnDisable, "OnDisable");
}

void Runtime::RunPendingStarts() {
    // Starts queued by a Start run in the same pass.
    for (size_t i = 0; i < _pendingStarts.size(); ++i) {
        auto* c = static_cast<Component*>(_pendingStarts[i]->object);
        if (!c) continue;
        c->_startQueued = false;
        if (!c->_live || c->_started) continue;  // disabled before its turn: queued again when re-enabled
        c->_started = true;
        Invoke(c, &Component::Start, "Start");
    }
    _pendingStarts.clear();
}

void Runtime::DestroyComponentNow(Component* c) {
    GameObject* go = c->_gameObject;
    if (!go || c->LifeHandle()->object != c) return;
    Disable(c);
    if (c->_awoken) Invoke(c, &Component::OnDestroy, "OnDestroy");
    auto& list = go->_components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            go->ComponentsChanged();
            owned->MarkDead();
            Bury(std::move(owned));
            return;
        }
    }
}

namespace {
void CollectPostOrder(GameObject* go, std::vector<GameObject*>& out) {
    for (Transform* c : go->GetTransform()->Children()) CollectPostOrder(c->GetGameObject(), out);
    out.push_back(go);
}
}  // namespace

void Runtime::DestroyObjectNow(GameObject* object) {
    if (!object || object->LifeHandle()->object != object || object->_registryIndex < 0) return;
    if (!object->_transform) {  // a shell
        object->MarkDead();
        Unregister(object);
        return;
    }
    // Lists reused from one destruction to the next (a destruction may destroy others meanwhile).
    struct Scratch {
        Runtime& rt;
        std::vector<GameObject*> subtree;
        std::vector<std::shared_ptr<LifeBlock>> lives;
        explicit Scratch(Runtime& r) : rt(r) {
            if (rt._destroyScratch.empty()) return;
            subtree = std::move(rt._destroyScratch.back().first);
            lives = std::move(rt._destroyScratch.back().second);
            rt._destroyScratch.pop_back();
        }
        ~Scratch() {
            subtree.clear();
            lives.clear();
            rt._destroyScratch.emplace_back(std::move(subtree), std::move(lives));
        }
    } scratch(*this);
    std::vector<GameObject*>& subtree = scratch.subtree;
    std::vector<std::shared_ptr<LifeBlock>>& lives = scratch.lives;
    CollectPostOrder(object, subtree);
    for (GameObject* go : subtree) lives.push_back(go->LifeHandle());

    // OnDisable parents first, then OnDestroy children first (a child's scope ends before its parent's).
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        for (size_t i = 0; i < (*it)->_components.size(); ++i) Disable((*it)->_components[i].get());
    for (size_t k = 0; k < subtree.size(); ++k) {
        GameObject* go = static_cast<GameObject*>(lives[k]->object);
        if (!go) continue;
        for (size_t i = go->_components.size(); i-- > 0;) {
            Component* c = go->_components[i].get();
            if (c->_awoken && !c->_destroyedCalled) {
                c->_destroyedCalled = true;
                Invoke(c, &Component::OnDestroy, "OnDestroy");
            }
        }
        go = static_cast<GameObject*>(lives[k]->object);
        if (!go) continue;
        // A listener may add or remove listeners: take them out first.
        auto listeners = std::move(go->_destroyListeners);
        go->_destroyListeners.clear();
        go->_destroyListenersRan = true;
        for (auto& entry : listeners) {
            if (!entry.second) continue;
            try {
                entry.second();
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in a destroy listener: ") + e.what(), go);
            }
        }
    }
    if (object->LifeHandle()->object != object) return;  // an OnDestroy destroyed it already
    object->_transform->DetachFromParent();
    for (size_t k = 0; k < subtree.size(); ++k) {
        GameObject* go = static_cast<GameObject*>(lives[k]->object);
        if (!go) continue;
        for (auto& c : go->_components) {
            Disable(c.get());
            c->MarkDead();
        }
        go->MarkDead();
        go->_activeInHierarchy = false;
        go->_transform->_objectActive = false;
        go->_wasLive = false;
        Unregister(go);
    }
}

void Runtime::ProcessDestroys() {
    // Each queue and its batch trade places, so both keep their room from one frame to the next.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        std::vector<Component*> components = std::move(_componentDestroyBatch);
        components.clear();
        components.swap(_componentDestroyQueue);
        for (Component* c : components) DestroyComponentNow(c);
        components.clear();
        _componentDestroyBatch = std::move(components);
        std::vector<GameObject*> objects = std::move(_destroyBatch);
        objects.clear();
        objects.swap(_destroyQueue);
        for (GameObject* go : objects) DestroyObjectNow(go);
        objects.clear();
        _destroyBatch = std::move(objects);
    }
}

// ---- frame loop

Runtime::HookId Runtime::AddHook(FramePhase phase, std::function<void()> hook, int order) {
    auto& list = _hooks[static_cast<int>(phase)];
    const HookId id = _nextHookId++;
    auto it = std::upper_bound(list.begin(), list.end(), order,
                               [](int o, const std::unique_ptr<Hook>& h) { return o < h->order; });
    list.insert(it, std::make_unique<Hook>(Hook{id, order, std::move(hook), false}));
    return id;
}

void Runtime::RemoveHook(HookId id) {
    for (auto& list : _hooks)
        for (auto& h : list)
            if (h->id == id) {
                // Kept until its phase has run: it may be the hook running now.
                h->removed = true;
                _hooksRemoved = true;
            }
    if (!_inFrame) EraseRemovedHooks();
}

void Runtime::EraseRemovedHooks() {
    if (!_hooksRemoved || _hookDepth > 0) return;
    _hooksRemoved = false;
    for (auto& list : _hooks) std::erase_if(list, [](const std::unique_ptr<Hook>& h) { return h->removed; });
}

void Runtime::RunHooks(FramePhase phase) {
    _phase = phase;
    auto& list = _hooks[static_cast<int>(phase)];
    // By index, each hook through its own stable node: a hook may add hooks (and so move the list).
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    } depth{++_hookDepth};
    for (size_t i = 0; i < list.size(); ++i) {
        Hook* h = list[i].get();
        if (h->removed) continue;
        try {
            h->fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a frame hook: ") + e.what());
        }
    }
}

void Runtime::Step(double realDeltaSeconds) {
    TimeState& t = _time;
    const double raw = realDeltaSeconds > 0.0 ? realDeltaSeconds : 0.0;
    // A paused application is suspended, as a phone suspends one sent away: no frame runs, so no time passes for
    // the game; only the real clock goes on.
    if (_app.isPaused) {
        t.realtime += raw;
        return;
    }
    _inFrame = true;
    const double clamped = std::min(raw, static_cast<double>(t.maximumDeltaTime));
    const double scaled = clamped * t.timeScale;
    t.realtime += raw;
    t.unscaledDeltaTime = static_cast<float>(clamped);
    t.deltaTime = static_cast<float>(scaled);
    t.unscaledTime += clamped;
    t.time += scaled;
    ++t.frameCount;

    RunHooks(FramePhase::Input);

    RunPendingStarts();
    t.fixedAccumulator += scaled;
    int steps = 0;
    const double fixed = t.fixedDeltaTime;
    while (t.fixedAccumulator + 1e-9 >= fixed && steps < t.maxFixedStepsPerFrame) {
        t.inFixedStep = true;
        t.fixedTime += fixed;
        _fixedUpdate.ForEach([this](Component* c) {
            if (c->_started) Invoke(c, &Component::FixedUpdate, "FixedUpdate");
        });
        RunHooks(FramePhase::FixedStep);
        t.inFixedStep = false;
        t.fixedAccumulator -= fixed;
        ++steps;
    }
    // After a long stall the simulation drops the backlog rather than spiralling.
    if (t.fixedAccumulator > fixed) t.fixedAccumulator = fixed;
    if (t.fixedAccumulator < 0.0) t.fixedAccumulator = 0.0;

    RunPendingStarts();
    _update.ForEach([this](Component* c) {
        if (c->_started) Invoke(c, &Component::Update, "Update");
    });
    RunHooks(FramePhase::FrameUpdate);
    RunHooks(FramePhase::Tween);
    RunHooks(FramePhase::Animation);
    _lateUpdate.ForEach([this](Component* c) {
        if (c->_started) Invoke(c, &Component::LateUpdate, "LateUpdate");
    });
    RunHooks(FramePhase::EndOfFrame);
    RunHooks(FramePhase::Render);

    ProcessDestroys();
    // Memory of what was destroyed a frame ago goes now: a task cancelled by a destruction sees it at its next
    // poll, and may still touch its owner while it unwinds.
    _graveyardAging.clear();
    _componentGraveyardAging.clear();
    _graveyardAging.swap(_graveyard);
    _componentGraveyardAging.swap(_componentGraveyard);
    if (_sortPoolAtFrame >= 0 && t.frameCount >= _sortPoolAtFrame) {
        _sortPoolAtFrame = -1;
        BlockPool::SortKept();
    }
    EraseRemovedHooks();
    _inFrame = false;
}

void Runtime::NotifyApplicationPause(bool paused) {
    _app.isPaused = paused;
    std::vector<std::shared_ptr<LifeBlock>> targets;
    for (const auto& go : _objects)
        for (const auto& c : go->_components)
            if (c->_live && (c->_callbacks & Component::kApplicationPause)) targets.push_back(c->LifeHandle());
    for (const auto& life : targets)
        if (auto* c = static_cast<Component*>(life->object)) {
            try {
                c->OnApplicationPause(paused);
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in OnApplicationPause: ") + e.what(), c);
            }
        }
}

void Runtime::NotifyApplicationFocus(bool focused) {
    _app.isFocused = focused;
    std::vector<std::shared_ptr<LifeBlock>> targets;
    for (const auto& go : _objects)
        for (const auto& c : go->_components)
            if (c->_live && (c->_callbacks & Component::kApplicationFocus)) targets.push_back(c->LifeHandle());
    for (const auto& life : targets)
        if (auto* c = static_cast<Component*>(life->object)) {
            try {
                c->OnApplicationFocus(focused);
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in OnApplicationFocus: ") + e.what(), c);
            }
        }
}

}  // namespace Engine
