#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace Testing {

// A runtime with an event system and helpers to build rects and to drive the pointer (screen pixels).
class UiFixture : public EngineFixture {
protected:
    UiFixture() { Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>(); }

    // An overlay canvas scaled to the 1080 x 1920 reference, matching width.
    Engine::Canvas* MakeCanvas(const char* name = "Canvas") {
        Engine::GameObject* go = Engine::GameObject::CreateUI(name);
        go->AddComponent<Engine::CanvasScaler>();
        return go->AddComponent<Engine::Canvas>();
    }

    static Engine::RectTransform* MakeRect(const char* name, Engine::Component* parent, Engine::Vector2 anchorMin,
                                           Engine::Vector2 anchorMax, Engine::Vector2 pivot, Engine::Vector2 position,
                                           Engine::Vector2 size) {
        Engine::GameObject* go = Engine::GameObject::CreateUI(name, parent->GetTransform());
        Engine::RectTransform* rt = go->GetRectTransform();
        rt->SetAnchorMin(anchorMin);
        rt->SetAnchorMax(anchorMax);
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        return rt;
    }

    // A centred box of `size` at `position` (from the parent's centre) with a raycast-target image.
    static Engine::Image* MakeBox(const char* name, Engine::Component* parent, Engine::Vector2 position,
                                  Engine::Vector2 size) {
        Engine::RectTransform* rt = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return rt->GetGameObject()->AddComponent<Engine::Image>();
    }

    // Lays the canvases out for the current screen and lists what they draw.
    Engine::DrawList Build() {
        Engine::Canvas::ForceUpdateCanvases();
        Engine::DrawList list;
        runtime->GetService<Engine::UiSystem>().BuildDrawList(list);
        return list;
    }
    static const Engine::DrawQuad& Quad(const Engine::DrawList& l, size_t i) {
        return std::get<Engine::DrawQuad>(l.Items().at(i).content);
    }

    void Down(Engine::Vector2 p, int id = 0) { Engine::PointerInput::Inject(Engine::PointerAction::Down, id, p); }
    void Move(Engine::Vector2 p, int id = 0) { Engine::PointerInput::Inject(Engine::PointerAction::Move, id, p); }
    void Up(Engine::Vector2 p, int id = 0) { Engine::PointerInput::Inject(Engine::PointerAction::Up, id, p); }
    void Tap(Engine::Vector2 p) {
        Down(p);
        Up(p);
        Frames(1);
    }
};

}  // namespace Testing
