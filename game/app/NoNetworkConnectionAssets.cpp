/*
 * Builds the no-network overlay in code as one tree. The canvas object carries the view and the
 * scope, and a Root below it holds everything visible: the dim, a shadow, an outline and the panel
 * with its title band and two texts. Small helpers make the boxes and labels. Register gives the
 * catalogue a factory that builds a parentless template when called, while BuildOverlay can also
 * hang the overlay under a given parent.
 */
#include "game/app/NoNetworkConnectionAssets.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/NoNetworkConnectionLifetimeScope.h"
#include "game/app/NoNetworkConnectionView.h"
#include "game/services/RectStretchUtility.h"
#include "game/services/UiBuildUtil.h"

namespace {

constexpr Engine::Color kNight = Engine::Color::FromHex(0x1B2240);
constexpr Engine::Color kPanel = Engine::Color::FromHex(0x2B3563);
constexpr Engine::Color kOutline = Engine::Color::FromHex(0x10142A);
constexpr Engine::Color kText = Engine::Color::FromHex(0xF4F1E8);
constexpr Engine::Color kMutedText = Engine::Color::FromHex(0xA9B1D6);
constexpr Engine::Color kAccent = Engine::Color::FromHex(0xF5C542);
// In the canvas's reference units: on the 1080 wide layout the panel leaves 60 free on each side.
constexpr Engine::Vector2 kPanelSize{960.0f, 620.0f};
constexpr float kTitleBandHeight = 150.0f;

Engine::GameObject* Child(const char* name, Engine::GameObject* parent) {
    return Engine::GameObject::CreateUI(name, parent->GetTransform());
}

Engine::Image* CentredBox(const char* name, Engine::GameObject* parent, Engine::Vector2 size, Engine::Vector2 offset,
                          Engine::Color color) {
    Engine::GameObject* go = Child(name, parent);
    Engine::RectTransform* rect = go->GetRectTransform();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    auto* image = go->AddComponent<Engine::Image>();
    image->SetColor(color);
    // Decoration lets touches through, so they land on the dim behind it, which keeps its raycast
    // target.
    image->SetRaycastTarget(false);
    return image;
}

Engine::Text* Label(const char* name, Engine::GameObject* parent, std::string text, float size, bool bold,
                    Engine::Color color) {
    Engine::GameObject* go = Child(name, parent);
    Engine::RectTransform* rect = go->GetRectTransform();
    // The stretch ties the label to its parent's edges; the insets follow it, so that they are
    // what remains. In the 960 by 150 title band they leave a text area of 840 by 90.
    RectStretchUtility::StretchToParent(*rect);
    rect->SetOffsetMin({60.0f, 30.0f});
    rect->SetOffsetMax({-60.0f, -30.0f});
    return UiBuildUtil::AddLabel(rect, std::move(text), size, bold, color);
}

}  // namespace

NoNetworkConnectionLifetimeScope* NoNetworkConnectionAssets::BuildOverlay(Engine::Transform* parent) {
    Engine::GameObject* canvasObject = parent ? Engine::GameObject::CreateUI("NoNetworkConnection", parent)
                                              : Engine::GameObject::CreateTemplate("NoNetworkConnection", true);
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->SetMode(Engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kSortingOrder);
    auto* scaler = canvasObject->AddComponent<Engine::CanvasScaler>();
    scaler->SetMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // Sizes and offsets below are in units of this portrait resolution, and the 0.5 gives width
    // and height equal weight when the canvas scales to another screen.
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    scaler->SetMatchWidthOrHeight(0.5f);

    Engine::GameObject* root = Child("Root", canvasObject);
    RectStretchUtility::StretchToParent(*root->GetRectTransform());
    // The dim takes every touch: the game behind stays still and untouchable.
    Engine::GameObject* dim = Child("Dim", root);
    RectStretchUtility::StretchToParent(*dim->GetRectTransform());
    dim->AddComponent<Engine::Image>()->SetColor(Engine::Color::FromHex(0x000000, 0.6f));

    // Shadow, outline and panel are made from back to front. The order matters, since the opaque
    // outline is larger than the panel and would hide it if drawn later.
    CentredBox("Shadow", root, kPanelSize, {0.0f, -8.0f}, Engine::Color::FromHex(0x000000, 0.35f));
    // Adding 8 to each dimension gives 968 by 628, so a rim of 4 shows on every side of the panel.
    CentredBox("Outline", root, {kPanelSize.x + 8.0f, kPanelSize.y + 8.0f}, {}, kOutline);
    Engine::GameObject* panel = CentredBox("Panel", root, kPanelSize, {}, kPanel)->GetGameObject();

    Engine::GameObject* band = Child("TitleBand", panel);
    Engine::RectTransform* bandRect = band->GetRectTransform();
    // Both anchors lie on the panel's top edge and the pivot is at the band's top, so the band
    // hangs down from that edge. The size delta of 0 keeps it as wide as the panel, and the height
    // is the constant alone.
    bandRect->SetAnchorMin({0.0f, 1.0f});
    bandRect->SetAnchorMax({1.0f, 1.0f});
    bandRect->SetPivot({0.5f, 1.0f});
    bandRect->SetAnchoredPosition({0.0f, 0.0f});
    bandRect->SetSizeDelta({0.0f, kTitleBandHeight});
    auto* bandImage = band->AddComponent<Engine::Image>();
    bandImage->SetColor(kNight);
    bandImage->SetRaycastTarget(false);
    Label("Title", band, "No connection", 64.0f, true, kText);
    // A thin gold line under the band, as the game's other panels have.
    CentredBox("Accent", band, {kPanelSize.x, 6.0f}, {0.0f, -kTitleBandHeight / 2.0f}, kAccent);

    Engine::GameObject* body = Child("BodyArea", panel);
    Engine::RectTransform* bodyRect = body->GetRectTransform();
    RectStretchUtility::StretchToParent(*bodyRect);
    // Lowers the area's top by the band's height, which leaves 470 of the panel's 620 for the
    // texts.
    bodyRect->SetOffsetMax({0.0f, -kTitleBandHeight});
    // Replaces only the lower left inset that Label set; the upper right one stays. The text box
    // then runs from 200 to 440 above the bottom of the 470 high area.
    Label("Body", body, "We can't reach the internet.", 40.0f, false, kText)
        ->GetRectTransform()
        ->SetOffsetMin({60.0f, 200.0f});
    // Here only the upper right inset changes, so the box keeps its lower edge at 30 and ends at
    // 230, and the hint sits below the main message.
    Label("Hint", body, "Check your connection. The game carries on by itself as soon as you're back online.", 36.0f,
          false, kMutedText)
        ->GetRectTransform()
        ->SetOffsetMax({-60.0f, -240.0f});

    // View and scope sit on the canvas object and not on Root, so they stay on an active object
    // while Root is switched off.
    auto* view = canvasObject->AddComponent<NoNetworkConnectionView>();
    view->_root = root;
    auto* scope = canvasObject->AddComponent<NoNetworkConnectionLifetimeScope>();
    // Configure registers this reference with the container, so it has to be set before the scope
    // is built.
    scope->_noNetworkConnectionView = view;
    // Matches the model's initial Hide, so nothing shows before a check has failed.
    root->SetActive(false);
    return scope;
}

void NoNetworkConnectionAssets::Register(Engine::AssetCatalog& catalog) {
    // The scope is what BuildOverlay returns, but the catalogue wants the object, so the factory
    // passes on the canvas object that carries it.
    catalog.AddTemplate(OverlayKey, [] { return BuildOverlay(nullptr)->GetGameObject(); });
}
