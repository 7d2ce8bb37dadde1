/*
 * Turns the host's back key into a press of one on-screen button. Targets join the runtime's
 * BackKeyService when enabled and leave it when disabled, so its list follows the order in which
 * they were shown. On a back press the service asks each target whether a raycast at its button's
 * middle would reach it, and presses the best of those that pass. Reachability and canvas order
 * are worked out at the press, so a window that opens above needs no call here.
 */
#include "framework/widgets/BackKeyTarget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/host/HostEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"

namespace BrelFramework::Fw {

namespace {

// Where the button's picture shows its middle on the screen.
bool ScreenMiddle(const Engine::Button& button, Engine::Vector2& point) {
    const Engine::Graphic* graphic = button.GetGameObject()->GetComponent<Engine::Graphic>();
    const Engine::RectTransform* rect = button.GetRectTransform();
    // Without a graphic or a rect there is no point to test, and IsReachable then counts the
    // target as unreachable.
    if (!graphic || !rect) return false;
    const Engine::Canvas* canvas = graphic->GetCanvas();
    // Only a canvas in ScreenSpaceCamera mode hands over its camera; other modes project with
    // null.
    const Engine::Camera* camera =
        canvas && canvas->Mode() == Engine::Canvas::RenderMode::ScreenSpaceCamera ? canvas->WorldCamera() : nullptr;
    // The rect's centre is used rather than the transform's origin, since the two differ when the
    // pivot is not centred.
    const Engine::Vector2 middle = rect->GetRect().Center();
    point = Engine::RectTransformUtility::WorldToScreenPoint(camera, rect->TransformPoint({middle.x, middle.y, 0.0f}));
    return true;
}

// The root canvas decides, so a nested canvas does not change a window's rank; a target without a
// canvas counts as 0.
int SortingOrderOf(const BackKeyTarget& target) {
    Engine::Canvas* canvas = target.GetGameObject()->GetComponentInParent<Engine::Canvas>();
    Engine::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    return root ? root->SortingOrder() : 0;
}

}  // namespace

Engine::Button* BackKeyTarget::GetButton() const {
    return GetGameObject()->GetComponent<Engine::Button>();
}

bool BackKeyTarget::IsReachable() const {
    Engine::Button* button = GetButton();
    // These checks come before the raycast because they are cheap and settle the answer for hidden
    // or disabled buttons.
    if (!IsActiveAndEnabled() || !button || !button->IsInteractable()) return false;
    Engine::EventSystem* events = Engine::EventSystem::Current();
    Engine::Vector2 point;
    if (!events || !ScreenMiddle(*button, point)) return false;
    const std::vector<Engine::UiRaycastHit> hits = events->RaycastAll(point);
    if (hits.empty()) return false;
    // The top-most hit must be the button or lie under it: a dim, a mask or another window above takes the tap.
    for (const Engine::Transform* t = hits.front().gameObject->GetTransform(); t; t = t->Parent())
        if (t->GetGameObject() == GetGameObject()) return true;
    return false;
}

bool BackKeyTarget::PressTopmost() {
    return Engine::Runtime::Current().GetService<BackKeyService>().PressTopmost();
}

void BackKeyTarget::OnEnable() {
    Engine::Runtime::Current().GetService<BackKeyService>().Add(this);
}

void BackKeyTarget::OnDisable() {
    Engine::Runtime& rt = Engine::Runtime::Current();
    // During teardown the service may be gone already, so it is not looked up.
    if (rt.IsTearingDown()) return;
    rt.GetService<BackKeyService>().Remove(this);
}

BackKeyService::BackKeyService() {
    // The host's events are made first, so they outlive this service.
    _listener = Engine::HostEvents::Get().BackPressed().Add([this] { PressTopmost(); });
}

BackKeyService::~BackKeyService() {
    // The listener captures this service, so it must not stay registered after it; with no runtime
    // left there is nothing to remove it from.
    if (Engine::Runtime* rt = Engine::Runtime::TryCurrent())
        rt->GetService<Engine::HostEvents>().BackPressed().Remove(_listener);
}

void BackKeyService::Add(BackKeyTarget* target) {
    // A target added again moves to the end instead of appearing twice; the end of the list wins
    // ties in PressTopmost.
    Remove(target);
    _targets.emplace_back(target);
}

void BackKeyService::Remove(BackKeyTarget* target) {
    // Refs whose target is gone are dropped on the same pass.
    std::erase_if(_targets, [target](const Engine::Ref<BackKeyTarget>& t) { return !t || t.Get() == target; });
}

bool BackKeyService::PressTopmost() {
    BackKeyTarget* best = nullptr;
    int bestOrder = 0;
    // Later shown wins a tie of canvases: the window opened last lies above.
    for (const Engine::Ref<BackKeyTarget>& ref : std::vector<Engine::Ref<BackKeyTarget>>(_targets)) {
        BackKeyTarget* target = ref.Get();
        if (!target || !target->IsReachable()) continue;
        const int order = SortingOrderOf(*target);
        // With orders 10, 20 and 20, the third target wins: an equal order replaces the earlier
        // best.
        if (!best || order >= bestOrder) {
            best = target;
            bestOrder = order;
        }
    }
    Engine::Button* button = best ? best->GetButton() : nullptr;
    if (!button) return false;
    // Pressed after the loop, since the click may close the window and so change the list through
    // OnDisable.
    button->Press();
    return true;
}

}  // namespace BrelFramework::Fw
