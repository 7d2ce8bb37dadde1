#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Rect.h"

namespace Engine {

class Component;
class GameObject;
class Scene;
class Transform;

// Per-runtime state of a library above the core (task scheduler, tween manager, event system...). Created on
// first use, destroyed with the runtime in reverse order of creation.
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
};

// Components joined to one of the per-frame callbacks. Removal leaves a hole that the next pass compacts, so
// callbacks may enable, disable and destroy freely and each removal costs O(1).
class ComponentList {
public:
    explicit ComponentList(int slot) : _slot(slot) {}
    void Add(Component* c);
    void Remove(Component* c);
    template <class F>
    void ForEach(F&& f);
    size_t Size() const { return _items.size(); }

private:
    void Compact();
    std::vector<Component*> _items;
    int _slot;
    int _iterating = 0;
    bool _holes = false;
};

struct TimeState {
    double time = 0.0;  // scaled
    double unscaledTime = 0.0;
    double realtime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int maxFixedStepsPerFrame = 5;
    double fixedAccumulator = 0.0;
    bool inFixedStep = false;
    int frameCount = 0;
};

struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 160.0f;
    Rect safeArea{0, 0, 1080, 1920};
    bool safeAreaSet = false;
};

struct ApplicationState {
    int targetFrameRate = -1;
    std::string version;
    std::string persistentDataPath;
    std::string assetsPath;
    bool quitRequested = false;
    bool isFocused = true;
    bool isPaused = false;
    std::vector<std::string> openedUrls;
    std::function<void(const std::string&)> urlOpener;
};

// The engine's world: scenes, objects, the frame loop and the state behind Time, Screen, Random and
// Application. One runtime is current at a time; tests make a fresh one each.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent() { return _current; }

    // ---- scenes
    // A new loaded scene. With `running` false its objects do not wake until StartScene (a scene being built).
    Scene* CreateScene(std::string name, bool running = true);
    // Wakes every object of the scene: all Awakes (and OnEnables) run before any Start.
    void StartScene(Scene* scene);
    // Destroys the scene's objects at once (OnDisable, OnDestroy) and marks it unloaded.
    void UnloadScene(Scene* scene);
    Scene* ActiveScene() const { return _activeScene; }
    void SetActiveScene(Scene* scene);
    // Loaded scenes, in load order.
    int SceneCount() const;
    Scene* GetSceneAt(int index) const;
    Scene* GetSceneByName(std::string_view name) const;
    Scene* TemplateScene() const { return _templateScene; }

    // A new active object in `scene` (under `parent` when given); GameObject::Create is the usual way in.
    GameObject* CreateObject(std::string name, Scene* scene, Transform* parent, bool rect);

    // ---- frame loop
    // Runs one frame that took `realDeltaSeconds` of real time; while the application is paused it runs none and
    // only the real time goes on.
    void Step(double realDeltaSeconds);
    using HookId = int;
    HookId AddHook(FramePhase phase, std::function<void()> hook, int order = 0);
    void RemoveHook(HookId id);
    FramePhase CurrentPhase() const { return _phase; }
    // True while the runtime is being destroyed.
    bool IsTearingDown() const { return _tearingDown; }
    bool InFrame() const { return _inFrame; }

    void NotifyApplicationPause(bool paused);
    void NotifyApplicationFocus(bool focused);

    template <class T>
    T& GetService();

    TimeState& TimeData() { return _time; }
    ScreenState& ScreenData() { return _screen; }
    ApplicationState& ApplicationData() { return _app; }
    RandomGenerator& Rng() { return _rng; }

    // Every live object (for searches by tag or name), in no particular order.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }

    // The user-interface records (GameObject::UiRecord) of the objects gone since the last call, each with the
    // object's instance id, swapped into `out`: the user interface hands them to the objects made next.
    void TakeReleasedUiRecords(std::vector<std::pair<int, int>>& out) { out.swap(_releasedUiRecords); }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    // An object with no transform yet, for Instantiate to fill.
    GameObject* RegisterShell(std::string name, Scene* scene);
    GameObject* Register(std::unique_ptr<GameObject> object);
    void Unregister(GameObject* object);
    // Keeps a removed component's memory until the end of the next frame.
    void Bury(std::unique_ptr<Component> component);
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    // Component lifecycle bookkeeping.
    void Awaken(Component* c);
    void Enable(Component* c);
    void Disable(Component* c);
    static void NoteLayoutChange(Component* c);
    void RunPendingStarts();
    void ProcessDestroys();
    void DestroyObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void RunHooks(FramePhase phase);
    void EraseRemovedHooks();
    void Invoke(Component* c, void (Component::*fn)(), const char* what);

    struct Hook {
        HookId id;
        int order;
        std::function<void()> fn;
        bool removed;
    };

    static inline Runtime* _current = nullptr;

    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _templateScene = nullptr;
    Scene* _activeScene = nullptr;
    int _nextSceneHandle = 1;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<std::unique_ptr<GameObject>> _graveyard;
    std::vector<std::unique_ptr<Component>> _componentGraveyard;
    std::vector<std::unique_ptr<GameObject>> _graveyardAging;
    std::vector<std::unique_ptr<Component>> _componentGraveyardAging;
    std::vector<std::pair<int, int>> _releasedUiRecords;
    std::vector<GameObject*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    std::vector<GameObject*> _destroyBatch;
    std::vector<Component*> _componentDestroyBatch;
    std::vector<std::shared_ptr<LifeBlock>> _pendingStarts;
    std::vector<std::pair<std::vector<GameObject*>, std::vector<std::shared_ptr<LifeBlock>>>> _destroyScratch;

    ComponentList _update{0};
    ComponentList _lateUpdate{1};
    ComponentList _fixedUpdate{2};

    std::vector<std::unique_ptr<Hook>> _hooks[static_cast<int>(FramePhase::Count)];
    bool _hooksRemoved = false;
    int _hookDepth = 0;  // hooks running now: removed ones are erased only once none is
    HookId _nextHookId = 1;
    FramePhase _phase = FramePhase::Input;
    bool _inFrame = false;
    bool _tearingDown = false;
    // The frame after whose end an unloaded scene's memory is all back in the pool, to be put in order then.
    int _sortPoolAtFrame = -1;

    std::unordered_map<std::type_index, RuntimeService*> _serviceIndex;
    std::vector<std::pair<std::type_index, std::unique_ptr<RuntimeService>>> _services;

    TimeState _time;
    ScreenState _screen;
    ApplicationState _app;
    RandomGenerator _rng;
};

template <class T>
T& Runtime::GetService() {
    auto it = _serviceIndex.find(typeid(T));
    if (it != _serviceIndex.end()) return *static_cast<T*>(it->second);
    auto service = std::make_unique<T>();
    T* raw = service.get();
    _serviceIndex.emplace(typeid(T), raw);
    _services.emplace_back(typeid(T), std::move(service));
    return *raw;
}

}  // namespace Engine
