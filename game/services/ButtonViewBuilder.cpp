#include "game/services/ButtonViewBuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/ButtonView.h"
#include "game/services/UiBuildUtil.h"

namespace {
constexpr Engine::Color kText = Engine::Color::FromHex(0xF4F1E8);
// The night colour at 60%: a masked button reads as switched off.
constexpr Engine::Color kMask = Engine::Color::FromHex(0x1B2240, 0.6f);
}  // namespace

ButtonView* ButtonViewBuilder::Build(Engine::RectTransform* rect, const ButtonViewStyle& style) {
    Engine::Transform* root = rect;
    Engine::RectTransform* face = UiBuildUtil::Stretch("ButtonImage", root, {0.0f, 0.0f}, {1.0f, 1.0f});
    Engine::Image* image = UiBuildUtil::AddSlicedImage(face, kButtonSpriteKey, style.color);
    image->SetRaycastTarget(true);
    auto* button = face->GetGameObject()->AddComponent<Engine::Button>();

    std::vector<Engine::Ref<Engine::Text>> texts;
    const bool both = !style.iconKey.empty() && !style.caption.empty();
    if (!style.iconKey.empty()) {
        Engine::RectTransform* icon = UiBuildUtil::Stretch("Icon", face, {0.15f, both ? 0.35f : 0.12f}, {0.85f, 0.88f});
        UiBuildUtil::AddImage(icon, style.iconKey);
    }
    if (!style.caption.empty()) {
        Engine::RectTransform* caption =
            UiBuildUtil::Stretch("Caption", face, {0.0f, 0.0f}, {1.0f, both ? 0.38f : 1.0f});
        texts.emplace_back(UiBuildUtil::AddLabel(caption, style.caption, style.captionSize, true, kText));
    }

    Engine::RectTransform* maskRect = UiBuildUtil::Stretch("DisableMask", root, {0.0f, 0.0f}, {1.0f, 1.0f});
    Engine::Image* mask = UiBuildUtil::AddSlicedImage(maskRect, kButtonSpriteKey, kMask);
    mask->SetRaycastTarget(true);
    maskRect->GetGameObject()->SetActive(false);

    auto* view = rect->GetGameObject()->AddComponent<ButtonView>();
    view->SetButton(button);
    view->SetButtonImage(image);
    view->SetButtonTexts(std::move(texts));
    view->SetDisableMask(mask);
    view->SetIsDeny(style.isDeny);
    return view;
}
