#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

namespace Testing {

// The user-interface fixture with objects that are made inactive, so that a test sets a component's fields
// before the component wakes (as a scene file would).
class WidgetFixture : public UiFixture {
protected:
    static Engine::GameObject* Inactive(std::string name, Engine::Transform* parent = nullptr,
                                        Engine::Vector2 size = {100.0f, 100.0f}) {
        Engine::GameObject* go = Engine::GameObject::CreateUI(std::move(name), parent);
        go->SetActive(false);
        go->GetRectTransform()->SetSizeDelta(size);
        return go;
    }
    static Engine::GameObject* Child(std::string name, Engine::GameObject* parent,
                                     Engine::Vector2 size = {100.0f, 100.0f}) {
        Engine::GameObject* go = Engine::GameObject::CreateUI(std::move(name), parent->GetTransform());
        go->GetRectTransform()->SetSizeDelta(size);
        return go;
    }
    static float LocalX(const Engine::GameObject* go) { return go->GetTransform()->LocalPosition().x; }
};

}  // namespace Testing
