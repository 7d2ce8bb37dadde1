#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIParticle.h"

namespace Engine {

namespace {

struct WalkState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    int clip = -1;
    Rect clipRect{};
    bool clipped = false;
    float particleScale = 1.0f;
};

void ApplyGroup(const CanvasGroup& g, WalkState& s) {
    if (g.IgnoreParentGroups()) {
        s.alpha = g.Alpha();
        s.blocksRaycasts = g.BlocksRaycasts();
    } else {
        s.alpha *= g.Alpha();
        s.blocksRaycasts = s.blocksRaycasts && g.BlocksRaycasts();
    }
}

// Applies the object's canvas groups to the state; returns its clipping rect transform (or null) and whether its
// own graphics are hidden by a mask.
const RectTransform* ApplyNode(GameObject* go, const UiComponentList& infos, WalkState& s, bool& hideOwnGraphic) {
    const RectTransform* clipper = nullptr;
    hideOwnGraphic = false;
    for (const UiComponentInfo& info : infos) {
        if (!info.group && !info.clipper) continue;
        Component* c = info.component;
        if (!c->Enabled() || c->IsDestroyPending()) continue;
        if (info.group) ApplyGroup(*info.group, s);
        if (info.clipper) {
            clipper = go->GetRectTransform();
            if (info.mask && !info.mask->ShowMaskGraphic()) hideOwnGraphic = true;
        }
    }
    return clipper;
}

int Depth(const Transform* t) {
    int d = 0;
    for (; t; t = t->Parent()) ++d;
    return d;
}

Rect ScreenBounds(const RectTransform* rt, const CanvasDrawContext& context) {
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

struct RaycastContext {
    UiSystem* ui;
    Ray ray;
    Canvas* canvas;
    Camera* camera;
    std::vector<const RectTransform*> masks;
    std::vector<UiRaycastHit>* hits;
};

// A canvas below the layer's root that sorts itself is drawn as a layer of its own.
bool SortsItself(const UiComponentList& infos) {
    for (const UiComponentInfo& info : infos)
        if (info.canvas && info.canvas->OverrideSorting() && info.canvas->IsActiveAndEnabled()) return true;
    return false;
}

void RaycastWalk(Transform* t, WalkState s, RaycastContext& rc, const Transform* layerRoot) {
    GameObject* go = t->GetGameObject();
    if (!go->ActiveInHierarchy() || go->IsDestroyPending()) return;
    const UiComponentList& infos = rc.ui->ComponentsOf(go);
    if (t != layerRoot && SortsItself(infos)) return;
    bool hideOwn = false;
    const RectTransform* clipper = ApplyNode(go, infos, s, hideOwn);
    if (s.blocksRaycasts) {
        for (const UiComponentInfo& info : infos) {
            Graphic* g = info.graphic;
            if (!g || !g->RaycastTarget() || !g->IsActiveAndEnabled() || !g->HitTest(rc.ray)) continue;
            bool inside = true;
            for (const RectTransform* m : rc.masks) {
                Vector2 local;
                if (!RectTransformUtility::RayToLocalPoint(m, rc.ray, local) || !m->GetRect().Contains(local)) {
                    inside = false;
                    break;
                }
            }
            if (inside) rc.hits->push_back({go, g, rc.canvas, rc.camera});
        }
    }
    if (clipper) rc.masks.push_back(clipper);
    for (Transform* child : t->Children()) RaycastWalk(child, s, rc, layerRoot);
    if (clipper) rc.masks.pop_back();
}

// The shape of a mask by a sprite: the sprite image on the mask's object; none for a plain rect (the clip does).
const Image* MaskShape(const UiComponentList& infos) {
    bool mask = false;
    const Image* image = nullptr;
    for (const UiComponentInfo& info : infos) {
        if (info.mask && info.mask->IsActiveAndEnabled()) mask = true;
        if (const auto* i = dynamic_cast<const Image*>(info.graphic); i && i->IsActiveAndEnabled() && i->GetSprite())
            image = i;
    }
    return mask ? image : nullptr;
}

uintptr_t AddressOf(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}

// How far ahead of the walk last frame's visits are asked for: enough objects to cover a trip to memory.
constexpr size_t kVisitsAhead = 12;

void DrawWalk(UiSystem& ui, UiSystem::WalkHints& hints, Transform* t, WalkState s, CanvasDrawContext& context,
              const Transform* layerRoot) {
    const size_t visit = hints.at++;
    if (visit + kVisitsAhead < hints.seen.size()) {
        const UiWalkHint& ahead = hints.seen[visit + kVisitsAhead];
        // A drawn object's rect, matrices and graphic are read too; the others only need the walk's fields.
        if (ahead.drawn) {
            PrefetchSpan<Component::kWalkedFrom, RectTransform::kWalkedBytes>(ahead.transform);
            PrefetchBytes<4 * 64>(ahead.drawn);
        } else {
            PrefetchSpan<Component::kWalkedFrom, 48>(ahead.transform);  // its object, parent and children
        }
        // An object found inactive last frame left no record; its transform tells the walk to pass it by.
        if (ahead.node) PrefetchSpan<GameObject::kWalkedFrom, GameObject::kWalkedBytes>(ahead.object);
        PrefetchBytes<1>(ahead.children);
        PrefetchBytes<1>(ahead.node);
        // A fade or a clip reads the whole list for its groups and clippers, then the one it found.
        if (ahead.applied) {
            if (ahead.components) PrefetchBytes<4 * sizeof(UiComponentInfo)>(ahead.components);
            PrefetchBytes<2 * 64>(ahead.applied);
        }
    }
    GameObject* go = t->GetGameObject();
    const UiWalkHint here{AddressOf(t), AddressOf(go), AddressOf(t->Children().data())};
    if (visit < hints.seen.size())
        hints.seen[visit] = here;
    else
        hints.seen.push_back(here);
    if (!t->ObjectActiveInHierarchy() || go->IsDestroyPending()) return;
    const UiNode& node = ui.NodeOf(go);
    hints.seen[visit].node = AddressOf(&node);
    if (node.drawnCount > 0) hints.seen[visit].drawn = AddressOf(node.drawn[0].component);
    const unsigned roles = node.roles;
    const UiComponentList& infos = node.components;
    if (t != layerRoot && (roles & kUiRoleCanvas) && SortsItself(infos)) return;
    bool hideOwn = false;
    const RectTransform* clipper = nullptr;
    if (roles & kUiRoleOneGroup) {
        // Most fades are one canvas group on an object: its list, a few lines long, stays unread.
        const auto* group = static_cast<const CanvasGroup*>(node.applied);
        if (group->Enabled() && !group->IsDestroyPending()) ApplyGroup(*group, s);
        hints.seen[visit].applied = AddressOf(node.applied);
    } else if (roles & kUiRoleGroupOrClipper) {
        clipper = ApplyNode(go, infos, s, hideOwn);
        hints.seen[visit].components = AddressOf(infos.data());
        hints.seen[visit].applied = AddressOf(node.applied);
    }
    // Faded out entirely, the subtree shows nothing (not even through a mask) unless a group in it ignores this
    // fade; its clips and masks would hold nothing.
    if (s.alpha <= 0.0f && !CanvasGroup::AnyIgnoresParentGroups()) return;
    if (roles & kUiRoleParticleScale)
        for (const UiComponentInfo& info : infos)
            if (info.uiParticle && info.uiParticle->IsActiveAndEnabled()) s.particleScale = info.uiParticle->Scale();
    if (s.alpha > 0.0f) {
        context.alpha = s.alpha;
        context.clip = s.clip;
        auto draw = [&](Component* c, ICanvasDrawable* drawable, ParticleSystem* particles) {
            if (!c->Enabled() || c->IsDestroyPending()) return;
            if (particles)
                particles->AppendDrawItems(*context.list, context.Camera(), s.particleScale, s.alpha, s.clip);
            else if (!hideOwn)
                drawable->EmitDrawItems(context);
        };
        if (node.drawnCount <= UiNode::kInlineDrawn) {
            for (int i = 0; i < node.drawnCount; ++i) {
                const UiDrawnComponent& d = node.drawn[i];
                draw(d.component, d.drawable, d.drawable ? nullptr : static_cast<ParticleSystem*>(d.component));
            }
        } else {
            for (const UiComponentInfo& info : infos)
                if (info.drawable || info.particles) draw(info.component, info.drawable, info.particles);
        }
    }
    const Image* shape = nullptr;
    if (clipper) {
        Rect r = ScreenBounds(clipper, context);
        if (s.clipped) r = Intersect(r, s.clipRect);
        s.clipRect = r;
        s.clipped = true;
        s.clip = context.list->AddClip(r);
        if ((shape = MaskShape(infos))) {
            context.alpha = 1.0f;
            context.list->BeginMask(shape->ShapeQuad(context), s.clip);
        }
    }
    for (Transform* child : t->Children()) DrawWalk(ui, hints, child, s, context, layerRoot);
    if (shape) context.list->EndMask();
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
    if (std::find(_layoutControllers.begin(), _layoutControllers.end(), controller) != _layoutControllers.end()) return;
    _layoutControllers.push_back(controller);
    if (Transform* t = controller->GetTransform()) t->AddLayoutControllers(1);
}

void UiSystem::UnregisterLayoutController(Component* controller) {
    auto it = std::find(_layoutControllers.begin(), _layoutControllers.end(), controller);
    if (it == _layoutControllers.end()) return;
    _layoutControllers.erase(it);
    if (Transform* t = controller->GetTransform()) t->AddLayoutControllers(-1);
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
    // By index: placing a canvas never adds one, but stay safe if it did.
    for (size_t i = 0; i < _canvases.size(); ++i)
        if (_canvases[i]->IsRootCanvas()) _canvases[i]->UpdatePlacement();
    // The whole pass only when something a controller reads changed since the last one; a pass that itself
    // moved something is followed by another, so the layout settles as it did when it ran every frame.
    if (Transform::LayoutVersion() != _layoutVersion || !_layoutRan) {
        _layoutRan = true;
        _layoutVersion = Transform::LayoutVersion();
        RunLayout(nullptr);
    }
    PruneNodeCache();
}

void UiSystem::RunLayout(const RectTransform* root) {
    // A controller that forces a nested rebuild gets a list of its own.
    std::vector<LayoutItem> nested;
    std::vector<LayoutItem>& items = _inLayout ? nested : _layoutItems;
    items.clear();
    struct Busy {
        bool& flag;
        bool was;
        ~Busy() { flag = was; }
    } busy{_inLayout, _inLayout};
    _inLayout = true;
    for (size_t i = 0; i < _layoutControllers.size(); ++i) {
        Component* c = _layoutControllers[i];
        Transform* t = c->GetTransform();
        if (!t || !c->IsActiveAndEnabled() || c->IsDestroyPending()) continue;
        if (root && !t->IsChildOf(root)) continue;
        items.push_back({dynamic_cast<LayoutGroup*>(c), dynamic_cast<ILayoutController*>(c), Depth(t), i});
    }
    if (items.empty()) return;
    using Item = LayoutItem;
    // Inputs children first; sizes parents first, and a fitter before a group on the same object.
    auto deepestFirst = [](const Item& a, const Item& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    };
    auto shallowestFirst = [](const Item& a, const Item& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        if ((a.group != nullptr) != (b.group != nullptr)) return a.group == nullptr;
        return a.order < b.order;
    };
    for (int axis = 0; axis < 2; ++axis) {
        std::sort(items.begin(), items.end(), deepestFirst);
        for (const Item& it : items)
            if (LayoutGroup* e = it.group) {
                if (axis == 0)
                    e->CalculateLayoutInputHorizontal();
                else
                    e->CalculateLayoutInputVertical();
            }
        std::sort(items.begin(), items.end(), shallowestFirst);
        for (const Item& it : items)
            if (ILayoutController* c = it.controller) {
                if (axis == 0)
                    c->SetLayoutHorizontal();
                else
                    c->SetLayoutVertical();
            }
    }
}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
    std::vector<Canvas*> out;
    SortCanvases(out);
    return out;
}

void UiSystem::SortCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    for (Canvas* c : _canvases)
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    auto key = [](Canvas* c) {
        Camera* cam = c->EventCamera();
        // Camera canvases first, by camera depth; then overlays.
        return std::make_tuple(cam ? 0 : 1, cam ? cam->Depth() : 0.0f, c->SortingOrder(),
                               cam ? -c->PlaneDistance() : 0.0f, c->_order);
    };
    std::stable_sort(out.begin(), out.end(), [&](Canvas* a, Canvas* b) { return key(a) < key(b); });
}

std::vector<UiRaycastHit> UiSystem::RaycastAll(Vector2 point) {
    std::vector<UiRaycastHit> hits;
    CollectLayers(false);
    for (const DrawLayer& layer : _layers) {
        Canvas* canvas = layer.canvas;
        Camera* camera = canvas->EventCamera();
        RaycastContext rc{this, RectTransformUtility::ScreenPointRay(point, camera), canvas->RootCanvas(), camera, {},
                          &hits};
        WalkState state;
        Transform* t = canvas->GetTransform();
        // A canvas sorting itself keeps the groups and clips of the objects above it.
        AncestorsOf(canvas);
        for (auto it = _chain.rbegin(); it != _chain.rend(); ++it) {
            bool hide = false;
            GameObject* go = (*it)->GetGameObject();
            if (const RectTransform* clipper = ApplyNode(go, ComponentsOf(go), state, hide))
                rc.masks.push_back(clipper);
        }
        RaycastWalk(t, state, rc, t);
    }
    std::reverse(hits.begin(), hits.end());
    PruneNodeCache();
    return hits;
}

void UiSystem::AncestorsOf(Canvas* canvas) {
    _chain.clear();
    if (canvas->IsRootCanvas()) return;
    for (Transform* up = canvas->GetTransform()->Parent(); up; up = up->Parent()) _chain.push_back(up);
}

void UiSystem::CollectLayers(bool withWorld) {
    _layers.clear();
    for (Canvas* c : _canvases) {
        if (!c->IsActiveAndEnabled()) continue;
        const bool root = c->IsRootCanvas();
        if (!root && !c->OverrideSorting()) continue;
        Camera* cam = c->EventCamera();
        _layers.push_back({std::make_tuple(cam ? 0 : 2, cam ? cam->Depth() : 0.0f, c->SortingOrder(),
                                           cam ? -c->RootCanvas()->PlaneDistance() : 0.0f, c->_order),
                           c});
    }
    _worldParticles.clear();
    if (withWorld) {
        for (ParticleSystem* p : Runtime::Current().GetService<AnimationSystem>().ParticleSystems())
            if (p && p->ParticleCount() > 0 && p->IsActiveAndEnabled() &&
                !p->GetGameObject()->GetComponentInParent<Canvas>())
                _worldParticles.push_back(p);
        // Seen through the main camera, they go over that camera's canvases that sort at 0 or below and under
        // every canvas that sorts above them (a popup layer) and every overlay.
        if (!_worldParticles.empty()) {
            const Camera* main = Camera::Main();
            _layers.push_back({main ? std::make_tuple(0, main->Depth(), 0, std::numeric_limits<float>::max(), 0)
                                    : std::make_tuple(1, 0.0f, 0, 0.0f, 0),
                               nullptr});
        }
    }
    // Keys are unique (registration order breaks ties), so an unstable sort, which allocates nothing, will do.
    std::sort(_layers.begin(), _layers.end(), [](const DrawLayer& a, const DrawLayer& b) { return a.key < b.key; });
}

void UiSystem::BuildDrawList(DrawList& list) {
    _walkHints.at = 0;  // a walk cut short by an exception left it where it stopped
    CollectLayers(true);
    for (const DrawLayer& layer : _layers) {
        CanvasDrawContext context;
        context.list = &list;
        if (!layer.canvas) {
            context.SetCamera(Camera::Main());
            // Stable by hand: std::stable_sort takes a buffer from the heap.
            for (size_t i = 1; i < _worldParticles.size(); ++i)
                for (size_t j = i; j > 0 && _worldParticles[j - 1]->Renderer().SortingOrder >
                                                _worldParticles[j]->Renderer().SortingOrder;
                     --j)
                    std::swap(_worldParticles[j - 1], _worldParticles[j]);
            for (ParticleSystem* p : _worldParticles) p->AppendDrawItems(list, context.Camera());
            continue;
        }
        context.SetCamera(layer.canvas->EventCamera());
        WalkState state;
        Transform* t = layer.canvas->GetTransform();
        // A canvas drawn out of its place keeps the fades and rectangular clips of the objects above it.
        AncestorsOf(layer.canvas);
        for (auto it = _chain.rbegin(); it != _chain.rend(); ++it) {
            bool hide = false;
            GameObject* go = (*it)->GetGameObject();
            if (const RectTransform* clipper = ApplyNode(go, ComponentsOf(go), state, hide)) {
                Rect r = ScreenBounds(clipper, context);
                if (state.clipped) r = Intersect(r, state.clipRect);
                state.clipRect = r;
                state.clipped = true;
                state.clip = list.AddClip(r);
            }
        }
        DrawWalk(*this, _walkHints, t, state, context, t);
    }
    // Kept for the next frame: the slots past this frame's visits go, their memory stays.
    _walkHints.seen.resize(_walkHints.at);
    _walkHints.at = 0;
    PruneNodeCache();
}

const UiNode& UiSystem::NodeOf(const GameObject* go) {
    int index = go->UiRecord();
    if (index < 0 || index >= static_cast<int>(_nodes.size()) ||
        _nodes[static_cast<size_t>(index)].instanceId != go->GetInstanceID()) {
        if (_freeNodes.empty()) {
            index = static_cast<int>(_nodes.size());
            _nodes.emplace_back();
        } else {
            index = _freeNodes.back();
            _freeNodes.pop_back();
        }
        go->SetUiRecord(index);
        _nodes[static_cast<size_t>(index)].instanceId = go->GetInstanceID();
        _nodes[static_cast<size_t>(index)].version = 0;
    }
    UiNode& node = _nodes[static_cast<size_t>(index)];
    node.lastUsedFrame = Time::FrameCount();
    if (node.version == go->ComponentsVersion()) return node;
    node.version = go->ComponentsVersion();
    const int count = go->ComponentCount();
    node.components.clear();
    node.components.reserve(static_cast<size_t>(count));
    node.roles = 0;
    node.drawnCount = 0;
    node.applied = nullptr;
    int applying = 0;  // groups and clippers
    bool appliedIsGroup = false;
    for (int i = 0; i < count; ++i) {
        Component* c = go->GetComponentAt(i);
        UiComponentInfo info;
        info.component = c;
        info.instanceId = c->GetInstanceID();
        if (i > 0) {  // the first is the transform
            info.group = dynamic_cast<CanvasGroup*>(c);
            info.graphic = dynamic_cast<Graphic*>(c);
            info.drawable = dynamic_cast<ICanvasDrawable*>(c);
            info.layoutElement = dynamic_cast<ILayoutElement*>(c);
            info.mask = dynamic_cast<Mask*>(c);
            info.clipper = info.mask || dynamic_cast<RectMask2D*>(c);
            info.particles = dynamic_cast<ParticleSystem*>(c);
            info.uiParticle = dynamic_cast<UIParticle*>(c);
            info.canvas = dynamic_cast<Canvas*>(c);
        }
        node.roles |= (info.canvas ? kUiRoleCanvas : 0) | (info.group || info.clipper ? kUiRoleGroupOrClipper : 0) |
                      (info.drawable || info.particles ? kUiRoleDrawn : 0) |
                      (info.uiParticle ? kUiRoleParticleScale : 0);
        if (info.group || info.clipper) {
            if (!node.applied) {
                node.applied = c;
                appliedIsGroup = info.group && !info.clipper;
            }
            ++applying;
        }
        if (info.drawable || info.particles) {
            // A particle system draws as one even where it is a drawable too.
            if (node.drawnCount < UiNode::kInlineDrawn)
                node.drawn[node.drawnCount] = {c, info.particles ? nullptr : info.drawable};
            if (node.drawnCount <= UiNode::kInlineDrawn) ++node.drawnCount;
        }
        node.components.push_back(info);
    }
    if (applying == 1 && appliedIsGroup) node.roles |= kUiRoleOneGroup;
    return node;
}

void UiSystem::PruneNodeCache() {
    // A gone object's record (unless pruned and handed on already) serves the next object, lists and all: a fight
    // makes objects all the time, and its lists would otherwise wait for the prune below to come back.
    Runtime::Current().TakeReleasedUiRecords(_released);
    for (const auto& [index, instanceId] : _released) {
        if (index < 0 || index >= static_cast<int>(_nodes.size())) continue;
        UiNode& node = _nodes[static_cast<size_t>(index)];
        if (node.instanceId == instanceId) FreeNode(static_cast<size_t>(index));
    }
    _released.clear();
    const int frame = Time::FrameCount();
    if (frame - _lastPruneFrame < 600) return;
    _lastPruneFrame = frame;
    for (size_t i = 0; i < _nodes.size(); ++i) {
        UiNode& node = _nodes[i];
        if (node.instanceId != 0 && frame - node.lastUsedFrame > 600) FreeNode(i);
    }
}

void UiSystem::FreeNode(size_t index) {
    UiNode& node = _nodes[index];
    node.instanceId = 0;
    UiComponentList().swap(node.components);
    _freeNodes.push_back(static_cast<int>(index));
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
