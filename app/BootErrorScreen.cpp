#include "app/BootErrorScreen.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace App {

namespace {

Engine::RectTransform* Stretch(Engine::GameObject* go, Engine::Vector2 min, Engine::Vector2 max) {
    Engine::RectTransform* rt = go->GetRectTransform();
    rt->SetAnchorMin(min);
    rt->SetAnchorMax(max);
    rt->SetOffsetMin({});
    rt->SetOffsetMax({});
    return rt;
}

Engine::Text* Label(Engine::Transform* parent, const char* name, Engine::Vector2 min, Engine::Vector2 max, float size,
                    Engine::Color color) {
    Engine::GameObject* go = Engine::GameObject::CreateUI(name, parent);
    Stretch(go, min, max);
    auto* text = go->AddComponent<Engine::Text>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetRichText(false);  // the message is shown as it is
    return text;
}

}  // namespace

void ShowBootError(const std::string& message) {
    Engine::GameObject* root = Engine::GameObject::CreateUI("BootError");
    root->AddComponent<Engine::CanvasScaler>();
    root->AddComponent<Engine::Canvas>()->SetSortingOrder(32767);
    Engine::GameObject* back = Engine::GameObject::CreateUI("Background", root->GetTransform());
    Stretch(back, {0, 0}, {1, 1});
    back->AddComponent<Engine::Image>()->SetColor(Engine::Color::FromHex(0x1B2240));

    Label(root->GetTransform(), "Title", {0.08f, 0.55f}, {0.92f, 0.65f}, 64, Engine::Color::FromHex(0xE5484D))
        ->SetText("The game could not start");
    Engine::Text* text =
        Label(root->GetTransform(), "Message", {0.08f, 0.2f}, {0.92f, 0.53f}, 40, Engine::Color::FromHex(0xF4F1E8));
    text->SetAlignment(Engine::TextAnchor::UpperCenter);
    text->SetText(message.empty() ? std::string("(no reason was given)") : message);
}

}  // namespace App
