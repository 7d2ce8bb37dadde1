#include "game/battle/AutoRevivePopupAssets.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/AutoRevivePopupLifetimeScope.h"
#include "game/battle/AutoRevivePopupView.h"
#include "game/battle/BattleUiColors.h"
#include "game/services/ButtonViewBuilder.h"
#include "game/services/PopupPanelBuilder.h"
#include "game/services/UiBuildUtil.h"

namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::Transform;

using namespace BattleUiColors;

constexpr float kPanelHeight = 900.0f;

RectTransform* Holder(Transform* parent) {
    Engine::GameObject* go = parent ? Engine::GameObject::CreateUI("AutoRevivePopup", parent)
                                    : Engine::GameObject::CreateTemplate("AutoRevivePopup", true);
    RectTransform* rect = go->GetRectTransform();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return rect;
}

Engine::Text* BodyLabel(const char* name, Transform* body, float y, float height, float size, bool bold, Color color) {
    RectTransform* rect = UiBuildUtil::Box(name, body, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -y},
                                           {PopupPanelBuilder::kPanelWidth - 120.0f, height});
    return UiBuildUtil::AddLabel(rect, "", size, bold, color);
}

ButtonView* PopupButton(const char* name, Transform* body, float x, Color color, bool isDeny, bool adMark = false) {
    RectTransform* rect =
        UiBuildUtil::Box(name, body, {0.5f, 0.0f}, {0.5f, 0.0f}, {x, 50.0f}, PopupPanelBuilder::kButtonSize);
    ButtonViewStyle style;
    style.color = color;
    style.caption = " ";
    style.isDeny = isDeny;
    style.adMark = adMark;
    if (adMark) style.captionSize = 38.0f;
    return ButtonViewBuilder::Build(rect, style);
}

}  // namespace

AutoRevivePopupLifetimeScope* AutoRevivePopupAssets::Build(Transform* parent) {
    RectTransform* holder = Holder(parent);
    PopupPanel popup = PopupPanelBuilder::Build("Popup", holder, kPanelHeight);
    Transform* body = popup.body;
    UiBuildUtil::AddImage(UiBuildUtil::Box("Heart", body, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -50.0f}, {190.0f, 190.0f}),
                          HeartSprite);
    Engine::Text* line1 = BodyLabel("Explanation1", body, 270.0f, 100.0f, 40.0f, false, kText);
    Engine::Text* line2 = BodyLabel("Explanation2", body, 370.0f, 100.0f, 36.0f, false, kMuted);
    ButtonView* close = PopupButton("NoThanksButton", body, -210.0f, kPanelLight, true);
    ButtonViewBuilder::AnswerBackKey(close);
    ButtonView* ad = PopupButton("ClaimButton", body, 210.0f, kGold, false, true);

    auto* view = popup.root->AddComponent<AutoRevivePopupView>();
    view->SetAdButton(ad);
    view->SetCloseButton(close);
    view->SetTexts({popup.title, line1, line2});
    auto* scope = holder->GetGameObject()->AddComponent<AutoRevivePopupLifetimeScope>();
    scope->_autoRevivePopupView = view;
    return scope;
}

void AutoRevivePopupAssets::Register(Engine::AssetCatalog& catalog) {
    catalog.AddTemplate(AutoRevivePopupKey, [] { return Build(nullptr)->GetGameObject(); });
}
