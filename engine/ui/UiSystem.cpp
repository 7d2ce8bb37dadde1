#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

namespace {

struct WalkState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    int clip = -1;
    Rect clipRect{};
    bool clipped = false;
};

// What one object of a canvas tree contributes.
struct NodeInfo {
    std::vector<ICanvasDrawable*> drawables;
    std::vector<Graphic*> graphics;
    const RectTransform* clipper = nullptr;
    bool hideOwnGraphic = false;
};

NodeInfo Inspect(GameObject* go, WalkState& s) {
    NodeInfo info;
    for (int i = 0; i < go->ComponentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (!c->Enabled() || c->IsDestroyPending()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
            if (g->IgnoreParentGroups()) {
                s.alpha = g->Alpha();
                s.blocksRaycasts = g->BlocksRaycasts();
            } else {
                s.alpha *= g->Alpha();
                s.blocksRaycasts = s.blocksRaycasts && g->BlocksRaycasts();
            }
        } else if (auto* m = dynamic_cast<Mask*>(c)) {
            info.clipper = go->GetRectTransform();
            info.hideOwnGraphic = !m->ShowMaskGraphic();
        } else if (dynamic_cast<RectMask2D*>(c)) {
            info.clipper = go->GetRectTransform();
        }
        if (auto* d = dynamic_cast<ICanvasDrawable*>(c)) info.drawables.push_back(d);
        if (auto* g = dynamic_cast<Graphic*>(c)) info.graphics.push_back(g);
    }
    return info;
}

int Depth(const Transform* t) {
    int d = 0;
    for (; t; t = t->Parent()) ++d;
    return d;
}

Rect ScreenBounds(const RectTransform* rt, const Camera* camera) {
    CanvasDrawContext context;
    context.camera = camera;
    const auto corners = context.Corners(*rt, rt->GetRect());
    Vector2 mn = corners[0];
    Vector2 mx = corners[0];
    for (const Vector2& p : corners) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    return Rect::MinMax(mn, mx);
}

Rect Intersect(Rect a, Rect b) {
    const Vector2 mn{std::max(a.x, b.x), std::max(a.y, b.y)};
    const Vector2 mx{std::min(a.XMax(), b.XMax()), std::min(a.YMax(), b.YMax())};
    return Rect::MinMax(mn, {std::max(mn.x, mx.x), std::max(mn.y, mx.y)});
}

void RaycastWalk(Transform* t, WalkState s, std::vector<const RectTransform*>& masks, Vector2 point, Canvas* canvas,
                 Camera* camera, std::vector<UiRaycastHit>& hits) {
    GameObject* go = t->GetGameObject();
    if (!go->ActiveInHierarchy() || go->IsDestroyPending()) return;
    NodeInfo info = Inspect(go, s);
    if (s.blocksRaycasts) {
        for (Graphic* g : info.graphics) {
            if (!g->RaycastTarget() || !g->IsActiveAndEnabled() || !g->HitTest(point, camera)) continue;
            bool inside = true;
            for (const RectTransform* m : masks)
                if (!RectTransformUtility::RectangleContainsScreenPoint(m, point, camera)) inside = false;
            if (inside) hits.push_back({go, g, canvas, camera});
        }
    }
    if (info.clipper) masks.push_back(info.clipper);
    for (Transform* child : t->Children()) RaycastWalk(child, s, masks, point, canvas, camera, hits);
    if (info.clipper) masks.pop_back();
}

void DrawWalk(Transform* t, WalkState s, CanvasDrawContext& context) {
    GameObject* go = t->GetGameObject();
    if (!go->ActiveInHierarchy() || go->IsDestroyPending()) return;
    NodeInfo info = Inspect(go, s);
    if (s.alpha > 0.0f && !info.hideOwnGraphic) {
        context.alpha = s.alpha;
        context.clip = s.clip;
        for (ICanvasDrawable* d : info.drawables) d->EmitDrawItems(context);
    }
    if (info.clipper) {
        Rect r = ScreenBounds(info.clipper, context.camera);
        if (s.clipped) r = Intersect(r, s.clipRect);
        s.clipRect = r;
        s.clipped = true;
        s.clip = context.list->AddClip(r);
    }
    for (Transform* child : t->Children()) DrawWalk(child, s, context);
}

}  // namespace

UiSystem::UiSystem() {
    Runtime& rt = Runtime::Current();
    _inputHook = rt.AddHook(
        FramePhase::Input,
        [this] {
            UpdateCanvases();
            ProcessPointerQueue();
        },
        -100);
    _renderHook = rt.AddHook(
        FramePhase::Render,
        [this] {
            if (!_consumer) return;
            UpdateCanvases();
            _frameList.Clear();
            BuildDrawList(_frameList);
            _consumer(_frameList);
        },
        -100);
}

UiSystem::~UiSystem() {
    if (Runtime* rt = Runtime::TryCurrent()) {
        rt->RemoveHook(_inputHook);
        rt->RemoveHook(_renderHook);
    }
}

void UiSystem::RegisterCanvas(Canvas* canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), canvas) != _canvases.end()) return;
    canvas->_order = _nextCanvasOrder++;
    _canvases.push_back(canvas);
}

void UiSystem::UnregisterCanvas(Canvas* canvas) {
    _canvases.erase(std::remove(_canvases.begin(), _canvases.end(), canvas), _canvases.end());
}

void UiSystem::RegisterLayoutController(Component* controller) {
    if (std::find(_layoutControllers.begin(), _layoutControllers.end(), controller) == _layoutControllers.end())
        _layoutControllers.push_back(controller);
}

void UiSystem::UnregisterLayoutController(Component* controller) {
    _layoutControllers.erase(std::remove(_layoutControllers.begin(), _layoutControllers.end(), controller),
                             _layoutControllers.end());
}

void UiSystem::RegisterEventSystem(EventSystem* eventSystem) {
    if (std::find(_eventSystems.begin(), _eventSystems.end(), eventSystem) == _eventSystems.end())
        _eventSystems.push_back(eventSystem);
}

void UiSystem::UnregisterEventSystem(EventSystem* eventSystem) {
    _eventSystems.erase(std::remove(_eventSystems.begin(), _eventSystems.end(), eventSystem), _eventSystems.end());
    if (_current.Get() == eventSystem) _current.Reset();
}

EventSystem* UiSystem::CurrentEventSystem() const {
    if (EventSystem* es = _current.Get(); es && es->IsActiveAndEnabled()) return es;
    return _eventSystems.empty() ? nullptr : _eventSystems.front();
}

void UiSystem::SetCurrentEventSystem(EventSystem* eventSystem) {
    _current = eventSystem;
}

void UiSystem::UpdateCanvases() {
    const std::vector<Canvas*> canvases = _canvases;
    for (Canvas* c : canvases)
        if (c->IsRootCanvas()) c->UpdatePlacement();
    RunLayout(nullptr);
}

void UiSystem::RunLayout(const RectTransform* root) {
    struct Item {
        Component* component;
        int depth;
        size_t order;
    };
    std::vector<Item> items;
    for (size_t i = 0; i < _layoutControllers.size(); ++i) {
        Component* c = _layoutControllers[i];
        Transform* t = c->GetTransform();
        if (!t || !c->IsActiveAndEnabled() || c->IsDestroyPending()) continue;
        if (root && !t->IsChildOf(root)) continue;
        items.push_back({c, Depth(t), i});
    }
    if (items.empty()) return;
    // Inputs children first; sizes parents first, and a fitter before a group on the same object.
    auto deepestFirst = [](const Item& a, const Item& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    };
    auto shallowestFirst = [](const Item& a, const Item& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        const bool aGroup = dynamic_cast<LayoutGroup*>(a.component) != nullptr;
        const bool bGroup = dynamic_cast<LayoutGroup*>(b.component) != nullptr;
        if (aGroup != bGroup) return !aGroup;
        return a.order < b.order;
    };
    for (int axis = 0; axis < 2; ++axis) {
        std::sort(items.begin(), items.end(), deepestFirst);
        for (const Item& it : items)
            if (auto* e = dynamic_cast<LayoutGroup*>(it.component)) {
                if (axis == 0)
                    e->CalculateLayoutInputHorizontal();
                else
                    e->CalculateLayoutInputVertical();
            }
        std::sort(items.begin(), items.end(), shallowestFirst);
        for (const Item& it : items)
            if (auto* c = dynamic_cast<ILayoutController*>(it.component)) {
                if (axis == 0)
                    c->SetLayoutHorizontal();
                else
                    c->SetLayoutVertical();
            }
    }
}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : _canvases)
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    auto key = [](Canvas* c) {
        Camera* cam = c->EventCamera();
        // Camera canvases first, by camera depth; then overlays.
        return std::make_tuple(cam ? 0 : 1, cam ? cam->Depth() : 0.0f, c->SortingOrder(),
                               cam ? -c->PlaneDistance() : 0.0f, c->_order);
    };
    std::stable_sort(out.begin(), out.end(), [&](Canvas* a, Canvas* b) { return key(a) < key(b); });
    return out;
}

std::vector<UiRaycastHit> UiSystem::RaycastAll(Vector2 point) const {
    std::vector<UiRaycastHit> hits;
    std::vector<const RectTransform*> masks;
    for (Canvas* canvas : SortedCanvases()) {
        Transform* t = canvas->GetTransform();
        RaycastWalk(t, WalkState{}, masks, point, canvas, canvas->EventCamera(), hits);
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

void UiSystem::BuildDrawList(DrawList& list) const {
    for (Canvas* canvas : SortedCanvases()) {
        CanvasDrawContext context;
        context.list = &list;
        context.camera = canvas->EventCamera();
        DrawWalk(canvas->GetTransform(), WalkState{}, context);
    }
}

void UiSystem::QueuePointer(const PointerInputEvent& event) {
    if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y)) {
        Log::Warning("Pointer event with a position that is not a number dropped");
        return;
    }
    _queue.push_back(event);
    _lastPointer = event.position;
    auto it = std::find(_pressed.begin(), _pressed.end(), event.pointerId);
    if (event.action == PointerAction::Down && it == _pressed.end()) _pressed.push_back(event.pointerId);
    if ((event.action == PointerAction::Up || event.action == PointerAction::Cancel) && it != _pressed.end())
        _pressed.erase(it);
}

bool UiSystem::IsPressed(int pointerId) const {
    return std::find(_pressed.begin(), _pressed.end(), pointerId) != _pressed.end();
}

void UiSystem::ProcessPointerQueue() {
    std::vector<PointerInputEvent> events;
    events.swap(_queue);
    for (const PointerInputEvent& e : events) {
        EventSystem* es = CurrentEventSystem();
        if (!es) continue;
        es->ProcessPointer(e);
    }
}

}  // namespace Engine
