/*
 * Builds a full-screen error canvas in code, from plain game objects, so it needs no scene or
 * asset of its own. Both public entry points end in Build; they differ in that a failure first
 * records its text for the whole process, while a notice leaves that record alone. Build lays out
 * the background, the title, the message and, when it is given an action, a button. Clicking the
 * button destroys the screen and then runs the action.
 */
#include "framework/core/ErrorScreen.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace BrelFramework::Fw {

namespace {

constexpr int kTopmost = 32767;

// With both offsets at zero the rectangle's edges lie on its anchors, which are fractions of the
// parent. The title's {0.08, 0.55} to {0.92, 0.65} thus takes 84% of the width and 10% of the
// height, whatever the resolution.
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
    // The button's label covers the whole button, so it must leave pointer hits to the image
    // beneath it.
    text->SetRaycastTarget(false);
    return text;
}

// Created on first use and kept for the process. Empty means that no failure has been shown yet.
std::string& FirstFailure() {
    static std::string first;
    return first;
}

}  // namespace

Engine::GameObject* ErrorScreen::Show(const std::string& title, const std::string& message, std::function<void()> retry,
                                      const std::string& retryLabel) {
    // The stored text always holds at least ": ", so this test passes once and later failures
    // leave the first one in place. Title "Boot" with an empty message is kept as "Boot: (no
    // reason was given)".
    if (FirstFailure().empty()) FirstFailure() = title + ": " + (message.empty() ? "(no reason was given)" : message);
    return Build(title, message, std::move(retry), retryLabel);
}

Engine::GameObject* ErrorScreen::ShowNotice(const std::string& title, const std::string& message,
                                            const std::string& closeLabel) {
    // The action does nothing but is not empty: Build adds a button only for a callable function,
    // and the click itself closes the screen.
    return Build(
        title, message, [] {}, closeLabel);
}

const std::string& ErrorScreen::FirstFailureShown() {
    return FirstFailure();
}

Engine::GameObject* ErrorScreen::Build(const std::string& title, const std::string& message,
                                       std::function<void()> retry, const std::string& retryLabel) {
    Engine::GameObject* root = Engine::GameObject::CreateUI("ErrorScreen");
    root->AddComponent<Engine::CanvasScaler>();
    root->AddComponent<Engine::Canvas>()->SetSortingOrder(kTopmost);
    Engine::GameObject* back = Engine::GameObject::CreateUI("Background", root->GetTransform());
    Stretch(back, {0, 0}, {1, 1});
    back->AddComponent<Engine::Image>()->SetColor(Engine::Color::FromHex(0x1B2240));

    Label(root->GetTransform(), "Title", {0.08f, 0.55f}, {0.92f, 0.65f}, 64, Engine::Color::FromHex(0xE5484D))
        ->SetText(title);
    Engine::Text* text =
        Label(root->GetTransform(), "Message", {0.08f, 0.3f}, {0.92f, 0.53f}, 40, Engine::Color::FromHex(0xF4F1E8));
    // Replaces the centring set by Label, so that the text starts just under the title and runs
    // downwards.
    text->SetAlignment(Engine::TextAnchor::UpperCenter);
    text->SetText(message.empty() ? std::string("(no reason was given)") : message);

    if (retry) {
        // Before (or without) a scene's UI set-up there is no event system, and the button must still take a
        // click. It lives apart from the screen, so that closing the screen does not take it away from the game.
        if (!Engine::EventSystem::Current())
            Engine::EventSystem::SetCurrent(
                Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>());
        Engine::GameObject* buttonObject = Engine::GameObject::CreateUI("Retry", root->GetTransform());
        Engine::RectTransform* rt = buttonObject->GetRectTransform();
        // Both anchors are the same point, so the size delta is the button's whole size, not an
        // addition to a stretched one.
        rt->SetAnchorMin({0.5f, 0.2f});
        rt->SetAnchorMax({0.5f, 0.2f});
        rt->SetSizeDelta({380, 130});
        buttonObject->AddComponent<Engine::Image>()->SetColor(Engine::Color::FromHex(0xF5C542));
        auto* button = buttonObject->AddComponent<Engine::Button>();
        Label(buttonObject->GetTransform(), "Label", {0, 0}, {1, 1}, 48, Engine::Color::FromHex(0x1B2240))
            ->SetText(retryLabel);
        // The screen may be destroyed by other code before a click; the reference then gives null,
        // and the action still runs.
        Engine::Ref<Engine::GameObject> self = root;
        button->OnClick().AddListener([self, retry] {
            if (Engine::GameObject* screen = self.Get()) Engine::Object::Destroy(screen);
            retry();
        });
    }
    return root;
}

}  // namespace BrelFramework::Fw
