/*
 * Builds a button's objects under a given rect and hands them to its ButtonView. Fill makes the
 * face with its image and engine button, puts icon, ad mark and caption on it, adds the mask
 * beside the face, and wires the view once all the parts exist. InkFor chooses the caption colour
 * by contrast, while CopyParts passes an existing button's parts to another view and builds
 * nothing.
 */
#include "game/services/ButtonViewBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/widgets/BackKeyTarget.h"
#include "game/services/ButtonView.h"
#include "game/services/UiBuildUtil.h"
#include "game/services/UiColors.h"

namespace {

using UiColors::kNight;
using UiColors::kText;

// Relative luminance and the contrast ratio of two colours, as the readability rules count them.
float Luminance(Engine::Color c) {
    // Undoes the sRGB curve before the channels are weighted: a straight line for very dark
    // values, a power for the rest. Alpha plays no part.
    const auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
float Contrast(Engine::Color a, Engine::Color b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black and
    // white give 1.05 / 0.05 = 21, two equal colours give 1.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// The night colour at 60%: a masked button reads as switched off.
constexpr Engine::Color kMask = Engine::Color::FromHex(0x1B2240, 0.6f);
}  // namespace

Engine::Color ButtonViewBuilder::InkFor(Engine::Color color) {
    return Contrast(kText, color) >= Contrast(kNight, color) ? kText : kNight;
}

void ButtonViewBuilder::AddAdMark(Engine::RectTransform* face) {
    // The centre lies 84 / 2 + 4 = 46 units from the left edge, so the 64-unit mark covers 14 to
    // 78 and stays inside the room that the caption leaves free.
    UiBuildUtil::AddImage(UiBuildUtil::Box("AdMark", face, {0.0f, 0.5f}, {0.5f, 0.5f},
                                           {kAdMarkRoom / 2.0f + 4.0f, 0.0f}, {kAdMarkSize, kAdMarkSize}),
                          kAdMarkSpriteKey);
}

void ButtonViewBuilder::AnswerBackKey(ButtonView* view) {
    // The target goes on the engine button's object, which Fill makes a child of the view's. The
    // check for an existing one lets this be called twice without adding a second.
    if (Engine::Button* button = view ? view->GetButton() : nullptr)
        if (!button->GetGameObject()->GetComponent<BrelFramework::Fw::BackKeyTarget>())
            button->GetGameObject()->AddComponent<BrelFramework::Fw::BackKeyTarget>();
}

// The image is looked up on the button because ButtonView has no getter for it. The labels are not
// carried over, so SetButtonText does nothing on the new view until it is given its own.
void ButtonViewBuilder::CopyParts(const ButtonView& from, ButtonView& to) {
    to.SetButton(from.GetButton());
    to.SetButtonImage(from.GetButton() ? from.GetButton()->GetComponent<Engine::Image>() : nullptr);
    to.SetDisableMask(from.DisableMask());
    to.SetIsDeny(from.IsDeny());
}

void ButtonViewBuilder::Fill(ButtonView* view, Engine::RectTransform* rect, const ButtonViewStyle& style) {
    Engine::Transform* root = rect;
    Engine::RectTransform* face = UiBuildUtil::Stretch("ButtonImage", root, {0.0f, 0.0f}, {1.0f, 1.0f});
    Engine::Image* image = UiBuildUtil::AddSlicedImage(face, kButtonSpriteKey, style.color);
    image->SetRaycastTarget(true);
    image->SetMinimumRaycastSize(kMinTouchSize);
    auto* button = face->GetGameObject()->AddComponent<Engine::Button>();

    // Stays empty without a caption; SetButtonText then finds no label 0 and does nothing.
    std::vector<Engine::Ref<Engine::Text>> texts;
    // With both, the icon takes the heights 0.35 to 0.88 of the face and the caption 0 to 0.38. An
    // icon alone is centred from 0.12 to 0.88, and a caption alone fills the face.
    const bool both = !style.iconKey.empty() && !style.caption.empty();
    if (!style.iconKey.empty()) {
        Engine::RectTransform* icon = UiBuildUtil::Stretch("Icon", face, {0.15f, both ? 0.35f : 0.12f}, {0.85f, 0.88f});
        UiBuildUtil::AddImage(icon, style.iconKey);
    }
    if (style.adMark) AddAdMark(face);
    if (!style.caption.empty()) {
        Engine::RectTransform* caption =
            UiBuildUtil::Stretch("Caption", face, {0.0f, 0.0f}, {1.0f, both ? 0.38f : 1.0f},
                                 {style.adMark ? kAdMarkRoom : 0.0f, 0.0f}, {style.adMark ? -12.0f : 0.0f, 0.0f});
        texts.emplace_back(UiBuildUtil::AddLabel(caption, style.caption, style.captionSize, true, InkFor(style.color)));
    }

    Engine::RectTransform* maskRect = UiBuildUtil::Stretch("DisableMask", root, {0.0f, 0.0f}, {1.0f, 1.0f});
    Engine::Image* mask = UiBuildUtil::AddSlicedImage(maskRect, kButtonSpriteKey, kMask);
    // The mask must take touches itself, and over the same minimum area as the face. With a
    // smaller area, a touch near the edge would still reach the button underneath.
    mask->SetRaycastTarget(true);
    mask->SetMinimumRaycastSize(kMinTouchSize);
    // Hidden at first, so a new button can be pressed until SetInteractable(false) shows the mask.
    maskRect->GetGameObject()->SetActive(false);

    view->SetButton(button);
    view->SetButtonImage(image);
    view->SetButtonTexts(std::move(texts));
    view->SetDisableMask(mask);
    view->SetIsDeny(style.isDeny);
}
