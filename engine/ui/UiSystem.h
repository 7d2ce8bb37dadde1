#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <tuple>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/PointerInput.h"

namespace Engine {

class Canvas;
class CanvasGroup;
class EventSystem;
class Graphic;
class ICanvasDrawable;
class ILayoutController;
class ILayoutElement;
class LayoutGroup;
class Mask;
class ParticleSystem;
class UIParticle;

// The user-interface roles of one component of an object (null where it plays none).
struct UiComponentInfo {
    Component* component = nullptr;
    int instanceId = 0;
    CanvasGroup* group = nullptr;
    Graphic* graphic = nullptr;
    ICanvasDrawable* drawable = nullptr;
    ILayoutElement* layoutElement = nullptr;
    Mask* mask = nullptr;
    bool clipper = false;  // a Mask or a RectMask2D
    ParticleSystem* particles = nullptr;
    UIParticle* uiParticle = nullptr;
    Canvas* canvas = nullptr;
};
// Objects come and go all through a fight: their lists reuse the blocks of the records pruned before them.
using UiComponentList = std::vector<UiComponentInfo, BlockPoolAllocator<UiComponentInfo>>;

// Which roles any of an object's components plays, for the walks to skip the component list where none does.
enum UiRoles : uint8_t {
    kUiRoleCanvas = 1,
    kUiRoleGroupOrClipper = 2,
    kUiRoleDrawn = 4,  // a drawable or a particle system
    kUiRoleParticleScale = 8,
    kUiRoleOneGroup = 16,  // the only group or clipper is a canvas group (UiNode::applied): no list to read
};

// A component the draw walk asks to draw: a drawable, or a particle system where drawable is null.
struct UiDrawnComponent {
    Component* component = nullptr;
    ICanvasDrawable* drawable = nullptr;
};

// What the user interface knows of one object, kept while its components stay the same. What the draw walk reads
// of it each frame comes first and fits one cache line: the walk over a few thousand objects waits on memory
// more than it computes.
struct alignas(64) UiNode {
    static constexpr int kInlineDrawn = 2;

    uint64_t version = 0;  // GameObject::ComponentsVersion of the components below
    int instanceId = 0;    // the object's (never reused), 0 while the record is free
    int lastUsedFrame = 0;
    uint8_t roles = 0;       // UiRoles
    uint8_t drawnCount = 0;  // more than kInlineDrawn: walk the components instead
    UiDrawnComponent drawn[kInlineDrawn];
    Component* applied = nullptr;  // the first group or clipper, for the next walk to ask for ahead
    UiComponentList components;
};

// Where one object the draw walk visited lay in memory, for the next frame's walk to ask for it a few visits
// ahead. Addresses only: the object may be gone by then, and they are never read through.
struct UiWalkHint {
    uintptr_t transform = 0;
    uintptr_t object = 0;
    uintptr_t children = 0;  // the transform's list of them
    uintptr_t node = 0;
    uintptr_t drawn = 0;       // 0: nothing of the object was drawn
    uintptr_t components = 0;  // its UI components' list, where a group or clipper makes the walk read it
    uintptr_t applied = 0;     // that group or clipper
};

struct UiRaycastHit {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Camera* camera = nullptr;  // the canvas's event camera, null for an overlay
};

// The per-runtime state behind the canvases: which canvases and layout controllers are live, the pointer queue
// and the current event system. Each frame it places the canvases and runs the layout pass before input
// (FramePhase::Input, where it then dispatches the queued pointer events) and again before drawing
// (FramePhase::Render, where it builds the draw list when a consumer is set).
class UiSystem : public RuntimeService {
public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Places every root canvas for the current screen, then runs the whole layout pass.
    void UpdateCanvases();
    // The layout pass for the controllers under `root` (all of them when null).
    void RunLayout(const RectTransform* root = nullptr);

    // Root canvases in drawing order.
    std::vector<Canvas*> SortedCanvases() const;
    std::vector<UiRaycastHit> RaycastAll(Vector2 screenPoint);
    // Walks the canvases in drawing order; call UpdateCanvases first for current layout.
    void BuildDrawList(DrawList& list);
    // Called with each frame's draw list at FramePhase::Render; without one no list is built.
    void SetDrawListConsumer(std::function<void(const DrawList&)> consumer) { _consumer = std::move(consumer); }

    void QueuePointer(const PointerInputEvent& event);
    Vector2 LastPointerPosition() const { return _lastPointer; }
    bool IsPressed(int pointerId) const;
    // Dispatches the queued pointer events now (the Input phase does it each frame).
    void ProcessPointerQueue();

    EventSystem* CurrentEventSystem() const;
    void SetCurrentEventSystem(EventSystem* eventSystem);

    // The roles of the object's components, worked out once and kept while its components stay the same.
    const UiComponentList& ComponentsOf(const GameObject* go) { return NodeOf(go).components; }
    const UiNode& NodeOf(const GameObject* go);
    // What the draw walk visited last frame, in its order, and where this frame's walk is in it. A frame's tree is
    // mostly the last one's, so the walk waits on memory far less by asking for the objects it last met a few
    // visits ahead: a stale entry only costs a useless prefetch.
    struct WalkHints {
        std::vector<UiWalkHint> seen;
        size_t at = 0;
    };

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    void RegisterLayoutController(Component* controller);
    void UnregisterLayoutController(Component* controller);
    void RegisterEventSystem(EventSystem* eventSystem);
    void UnregisterEventSystem(EventSystem* eventSystem);

private:
    void PruneNodeCache();
    void FreeNode(size_t index);  // its lists go back, its place serves the next object
    // The root canvases and the nested canvases that sort themselves, in drawing order (with the world's
    // particle systems as one layer when asked).
    void CollectLayers(bool withWorld);
    // The objects above a nested canvas, nearest first, into _chain; none for a root canvas.
    void AncestorsOf(Canvas* canvas);
    void SortCanvases(std::vector<Canvas*>& out) const;
    struct LayoutItem {
        LayoutGroup* group;
        ILayoutController* controller;
        int depth;
        size_t order;
    };

    // A deque: a record found keeps its place while others are added.
    std::deque<UiNode> _nodes;  // at the objects' GameObject::UiRecord
    std::vector<int> _freeNodes;
    std::vector<std::pair<int, int>> _released;  // reused by PruneNodeCache
    int _lastPruneFrame = 0;
    std::vector<Canvas*> _canvases;
    std::vector<Component*> _layoutControllers;
    std::vector<LayoutItem> _layoutItems;  // reused by each layout pass
    unsigned _layoutVersion = 0;           // Transform::LayoutVersion() at the last full pass
    bool _layoutRan = false;
    bool _inLayout = false;
    std::vector<EventSystem*> _eventSystems;
    Ref<EventSystem> _current;
    std::vector<PointerInputEvent> _queue;
    std::vector<int> _pressed;
    Vector2 _lastPointer{};
    int _nextCanvasOrder = 0;
    std::function<void(const DrawList&)> _consumer;
    DrawList _frameList;
    // Reused by BuildDrawList from frame to frame. Complete here: a vector member of an incomplete type is
    // not accepted by every compiler.
    struct DrawLayer {
        // Camera canvases by camera and sorting order, with the particle systems outside any canvas among them
        // (after the main camera's canvases of order 0), then overlays.
        std::tuple<int, float, int, float, int> key;
        Canvas* canvas = nullptr;  // null: the world's particle systems
    };
    std::vector<DrawLayer> _layers;
    std::vector<ParticleSystem*> _worldParticles;
    std::vector<Transform*> _chain;
    WalkHints _walkHints;
    Runtime::HookId _inputHook = 0;
    Runtime::HookId _renderHook = 0;
};

}  // namespace Engine
