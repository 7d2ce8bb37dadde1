/*
 * Assembles the popup's object tree in code and returns pointers to its parts. Build makes the
 * holder, then the panel inside it, then fills the panel's body: the offer, the two explanation
 * lines and the two buttons. The explanations and button captions start blank and get their words
 * in the view's Start, so the parts have to be handed to the view with AddView first.
 */
#include "game/services/RewardedOfferPopupBuilder.h"

#include "engine/core/RectTransform.h"
#include "game/services/ButtonViewBuilder.h"
#include "game/services/UiBuildUtil.h"
#include "game/services/UiColors.h"

namespace {

using UiColors::kGold;
using UiColors::kMuted;
using UiColors::kPanelLight;
using UiColors::kText;

using Engine::Color;
using Engine::RectTransform;
using Engine::Transform;

ButtonView* OfferButton(const char* name, Transform* body, float x, Color color, bool isDeny, bool adMark) {
    // Placed from the bottom centre of the body, so x is an offset from the middle: -210 and 210
    // put the two buttons side by side.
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

RewardedOfferPopup RewardedOfferPopupBuilder::Build(const char* name, Transform* parent,
                                                    const std::function<void(Transform* body)>& buildOffer) {
    RewardedOfferPopup offer;
    offer.holder = PopupPanelBuilder::BuildHolder(name, parent);
    offer.popup = PopupPanelBuilder::Build("Popup", offer.holder, kPanelHeight);
    Transform* body = offer.popup.body;
    if (buildOffer) buildOffer(body);
    // The first line covers 270 to 370 below the body's top and the second 370 to 470, which
    // leaves the first 270 units to buildOffer.
    offer.explanation1 = BodyLabel("Explanation1", body, 270.0f, 100.0f, 40.0f, false, kText);
    offer.explanation2 = BodyLabel("Explanation2", body, 370.0f, 100.0f, 36.0f, false, kMuted);
    offer.closeButton = OfferButton("NoThanksButton", body, -210.0f, kPanelLight, true, false);
    ButtonViewBuilder::AnswerBackKey(offer.closeButton);
    offer.adButton = OfferButton("ClaimButton", body, 210.0f, kGold, false, true);
    return offer;
}

Engine::Text* RewardedOfferPopupBuilder::BodyLabel(const char* name, Transform* body, float y, float height, float size,
                                                   bool bold, Color color) {
    // Up is positive, hence -y; the width is 60 units short of the panel's on either side.
    RectTransform* rect = UiBuildUtil::Box(name, body, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -y},
                                           {PopupPanelBuilder::kPanelWidth - 120.0f, height});
    return UiBuildUtil::AddLabel(rect, "", size, bold, color);
}
