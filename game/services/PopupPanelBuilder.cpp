/*
 * Builds popup objects in code and animates their opening. Build and BuildBanner share one path:
 * DimmedRoot makes the root with its dim, then Frame adds the "Pop" object with shadow, outline
 * and panel and attaches PopupScaleIn to the root. The builders then add title, accents and body
 * and return the pointers. When enabled, the component shrinks "Pop", tweens it back to full size
 * and keeps the canvas group from taking presses until the tween completes.
 */
#include "game/services/PopupPanelBuilder.h"

#include <utility>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/UiBuildUtil.h"
#include "game/services/UiColors.h"

namespace {

using UiColors::kGold;
using UiColors::kNight;
using UiColors::kPanel;
using UiColors::kText;

constexpr Engine::Color kOutline = Engine::Color::FromHex(0x10142A);
constexpr float kOutlineWidth = 4.0f;
constexpr float kShadowDrop = 8.0f;

Engine::RectTransform* Centred(const char* name, Engine::Transform* parent, Engine::Vector2 size,
                               Engine::Vector2 offset = {}) {
    return UiBuildUtil::Box(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, size);
}

// The root with its dim; the dim's image takes the touches meant for the battle behind.
Engine::GameObject* DimmedRoot(const char* name, Engine::Transform* parent) {
    Engine::RectTransform* root = UiBuildUtil::Stretch(name, parent, {0, 0}, {1, 1});
    Engine::Image* dim = UiBuildUtil::AddImage(UiBuildUtil::Stretch("Dim", root, {0, 0}, {1, 1}), "",
                                               Engine::Color::FromHex(0x000000, 0.6f));
    dim->SetRaycastTarget(true);
    return root->GetGameObject();
}

// The shadow, the outline and the panel, all scaled together by the pop-in.
Engine::RectTransform* Frame(Engine::GameObject* root, Engine::Vector2 size, bool sliced) {
    Engine::RectTransform* pop = Centred("Pop", root->GetTransform(), size);
    const auto image = [sliced](Engine::RectTransform* rect, Engine::Color color) {
        return sliced ? UiBuildUtil::AddSlicedImage(rect, "Sprite/UI/Panel", color)
                      : UiBuildUtil::AddImage(rect, "", color);
    };
    // Both offsets carry the same drop, so the shadow keeps the panel's size and only moves down
    // by 8.
    image(UiBuildUtil::Stretch("Shadow", pop, {0, 0}, {1, 1}, {0, -kShadowDrop}, {0, -kShadowDrop}),
          Engine::Color::FromHex(0x000000, 0.35f));
    // Growing by 4 on each side makes the outline 968 wide for a 960 panel, which leaves a rim of
    // 4 around it.
    image(UiBuildUtil::Stretch("Outline", pop, {0, 0}, {1, 1}, {-kOutlineWidth, -kOutlineWidth},
                               {kOutlineWidth, kOutlineWidth}),
          kOutline);
    Engine::RectTransform* panel = UiBuildUtil::Stretch("Panel", pop, {0, 0}, {1, 1});
    image(panel, kPanel);
    // Component and group sit on the root, so showing the root starts the pop-in and the group
    // covers what is built below it. Only pop is scaled; the dim keeps its full size.
    auto* scaleIn = root->AddComponent<PopupScaleIn>();
    scaleIn->SetTarget(pop);
    scaleIn->SetGroup(root->AddComponent<Engine::CanvasGroup>());
    return panel;
}

}  // namespace

Engine::RectTransform* PopupPanelBuilder::BuildHolder(const char* name, Engine::Transform* parent) {
    Engine::GameObject* go =
        parent ? Engine::GameObject::CreateUI(name, parent) : Engine::GameObject::CreateTemplate(name, true);
    Engine::RectTransform* rect = go->GetRectTransform();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return rect;
}

PopupPanel PopupPanelBuilder::Build(const char* name, Engine::Transform* parent, float panelHeight) {
    PopupPanel popup;
    popup.root = DimmedRoot(name, parent);
    popup.panel = Frame(popup.root, {kPanelWidth, panelHeight}, true);
    // Inset by 12 from the top and sides: the width is 960 - 24 = 936, and the height 150 - 12 =
    // 138 ends the band 150 below the panel's top, where the body starts.
    Engine::RectTransform* band = UiBuildUtil::Box("TitleBand", popup.panel, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -12.0f},
                                                   {kPanelWidth - 24.0f, kTitleBandHeight - 12.0f});
    UiBuildUtil::AddSlicedImage(band, "Sprite/UI/Panel", kNight);
    popup.title = UiBuildUtil::AddLabel(UiBuildUtil::Stretch("Title", band, {0, 0}, {1, 1}), "", 64.0f, true, kText);
    // Centred on the band's bottom edge, so half of its height of 6 hangs below the band.
    UiBuildUtil::AddImage(
        UiBuildUtil::Box("Accent", band, {0.5f, 0.0f}, {0.5f, 0.5f}, {0, 0}, {kPanelWidth - 120.0f, 6.0f}), "", kGold);
    popup.body = UiBuildUtil::Stretch("Body", popup.panel, {0, 0}, {1, 1}, {0, 0}, {0, -kTitleBandHeight});
    return popup;
}

PopupPanel PopupPanelBuilder::BuildBanner(const char* name, Engine::Transform* parent, float bandHeight) {
    PopupPanel popup;
    popup.root = DimmedRoot(name, parent);
    // Wider than the screen, so only its top and bottom edges show.
    popup.panel = Frame(popup.root, {1200.0f, bandHeight}, false);
    // For a bandHeight of 300 the lines are centred 0.5 * 260 = 130 above and below the middle, 20
    // inside the band's edges.
    for (const float y : {0.5f, -0.5f})
        UiBuildUtil::AddImage(Centred("Accent", popup.panel, {1200.0f, 8.0f}, {0, y * (bandHeight - 40.0f)}), "",
                              kGold);
    // There is no title band here, so the body is the whole panel and shares its area with the
    // title.
    popup.body = popup.panel;
    popup.title =
        UiBuildUtil::AddLabel(UiBuildUtil::Stretch("Title", popup.panel, {0, 0}, {1, 1}), "", 120.0f, true, kText);
    return popup;
}

void PopupScaleIn::OnEnable() {
    // Shown again during its opening, a popup may still have a running tween; it is ended first so
    // that two tweens don't drive the same scale.
    if (Engine::Tween previous = std::exchange(_tween, {})) previous.Kill();
    Engine::Transform* target = _target.Get();
    // Frame adds the component before it sets the target, so an enable at that moment finds
    // nothing to scale and must leave the group alone.
    if (!target) return;
    SetInteractable(false);
    target->SetLocalScale({kStartScale, kStartScale, 1.0f});
    // The tween is linked to the target's object, not to this component, so its callback holds a
    // Ref and checks it instead of capturing this.
    Engine::Ref<PopupScaleIn> self(this);
    // OutBack overshoots: the scale rises from 0.85 past 1 and then settles at 1.
    _tween = Engine::Tweens::LocalScale(target, 1.0f, kSeconds)
                 .SetEase(Engine::Ease::OutBack)
                 .SetUpdate(true)
                 .SetLink(target->GetGameObject())
                 .OnComplete([self] {
                     if (self) self->SetInteractable(true);
                 });
}

void PopupScaleIn::SetInteractable(bool interactable) {
    if (Engine::CanvasGroup* group = _group.Get()) group->SetInteractable(interactable);
}
