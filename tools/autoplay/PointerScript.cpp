#include "tools/autoplay/PointerScript.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"

namespace Autoplay {

namespace {
// One finger: the game reads touches, and the first is 0.
constexpr int kFinger = 0;
// Local units a point may lie outside a mask and still count as inside: the raycast decides at the edge.
constexpr float kClipSlack = 1.0f;
}  // namespace

void PointerScript::Tap(Engine::Vector2 at) {
    _steps.push_back({0, Engine::PointerAction::Down, at});
    _steps.push_back({2, Engine::PointerAction::Up, at});
}

void PointerScript::Drag(Engine::Vector2 from, Engine::Vector2 to, int holdFrames, int steps) {
    _steps.push_back({0, Engine::PointerAction::Down, from});
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i)
        _steps.push_back({i == 1 ? holdFrames : 1, Engine::PointerAction::Move,
                          from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))});
    // The drop is found by the lifted card's trigger, which needs a physics step over its partner.
    _steps.push_back({4, Engine::PointerAction::Up, to});
}

bool PointerScript::Play() {
    while (!_steps.empty()) {
        Step& next = _steps.front();
        if (next.waitFrames > 0) {
            --next.waitFrames;
            return true;
        }
        Engine::PointerInput::Inject(next.action, kFinger, next.at);
        _steps.pop_front();
        // One event a frame, as a finger moves.
        if (!_steps.empty() && _steps.front().waitFrames == 0) _steps.front().waitFrames = 1;
        return true;
    }
    return false;
}

Engine::Vector2 PointerScript::ScreenPoint(const Engine::Transform* target) {
    if (!target) return {};
    // The outermost canvas decides how the screen sees it; nested ones only sort.
    const Engine::Canvas* canvas = nullptr;
    for (const Engine::Transform* t = target; t; t = t->Parent())
        if (const auto* c = t->GetGameObject()->GetComponent<Engine::Canvas>()) canvas = c;
    const Engine::Camera* camera =
        canvas && canvas->Mode() == Engine::Canvas::RenderMode::ScreenSpaceCamera ? canvas->WorldCamera() : nullptr;
    return Engine::RectTransformUtility::WorldToScreenPoint(camera, target->Position());
}

bool PointerScript::InsideClips(const Engine::Transform* target, Engine::Vector2 at) {
    if (!target) return false;
    // The ray the raycast casts: the event camera is the outermost canvas's.
    Engine::Canvas* canvas = nullptr;
    for (const Engine::Transform* t = target; t; t = t->Parent())
        if (auto* c = t->GetGameObject()->GetComponent<Engine::Canvas>()) canvas = c;
    const Engine::Ray ray = Engine::RectTransformUtility::ScreenPointRay(at, canvas ? canvas->EventCamera() : nullptr);
    Engine::UiSystem& ui = Engine::Runtime::Current().GetService<Engine::UiSystem>();
    // A mask cuts off what lies under it, not its own object's graphics.
    for (const Engine::Transform* t = target->Parent(); t; t = t->Parent()) {
        const Engine::GameObject* go = t->GetGameObject();
        for (const Engine::UiComponentInfo& info : ui.ComponentsOf(go)) {
            if (!info.clipper || !info.component->Enabled() || info.component->IsDestroyPending()) continue;
            const Engine::RectTransform* rect = go->GetRectTransform();
            Engine::Vector2 local;
            if (!rect || !Engine::RectTransformUtility::RayToLocalPoint(rect, ray, local)) continue;
            const Engine::Rect r = rect->GetRect();
            if (local.x < r.x - kClipSlack || local.x > r.XMax() + kClipSlack || local.y < r.y - kClipSlack ||
                local.y > r.YMax() + kClipSlack)
                return false;
        }
    }
    return true;
}

bool PointerScript::Reaches(const Engine::Transform* target, Engine::Vector2 at) {
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    if (!target || !events) return false;
    const std::vector<Engine::UiRaycastHit> hits = events->RaycastAll(at);
    if (hits.empty() || !hits.front().gameObject) return false;
    const Engine::Transform* hit = hits.front().gameObject->GetTransform();
    return hit == target || hit->IsChildOf(target);
}

}  // namespace Autoplay
