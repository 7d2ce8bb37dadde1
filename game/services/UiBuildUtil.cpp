/*
 * Builds user-interface objects in code: Stretch and Box create a child object and return its
 * rect, and the Add functions put an image or label component on such a rect and return that
 * component. Pictures come through LoadSprite, and AddSlicedImage builds on AddImage before it
 * fills in the sprite's border. The rect handed to an Add function must not be null, as it is used
 * unchecked.
 */
#include "game/services/UiBuildUtil.h"

#include <exception>
#include <map>

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

Engine::RectTransform* UiBuildUtil::Stretch(const char* name, Engine::Transform* parent, Engine::Vector2 anchorMin,
                                            Engine::Vector2 anchorMax, Engine::Vector2 offsetMin,
                                            Engine::Vector2 offsetMax) {
    Engine::RectTransform* rt = Engine::GameObject::CreateUI(name, parent)->GetRectTransform();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetOffsetMin(offsetMin);
    rt->SetOffsetMax(offsetMax);
    return rt;
}

Engine::RectTransform* UiBuildUtil::Box(const char* name, Engine::Transform* parent, Engine::Vector2 anchor,
                                        Engine::Vector2 pivot, Engine::Vector2 position, Engine::Vector2 size) {
    Engine::RectTransform* rt = Engine::GameObject::CreateUI(name, parent)->GetRectTransform();
    rt->SetAnchorMin(anchor);
    // Both anchors are the same point, so the size delta below is the rect's full size and not an
    // addition to a stretched one.
    rt->SetAnchorMax(anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

std::shared_ptr<Engine::Sprite> UiBuildUtil::LoadSprite(const std::string& key) {
    try {
        // Waits for the load on the spot, so that an exception from it is caught here and the
        // screen is still built without the picture.
        return Engine::AssetSystem::Current().LoadAssetAsync<Engine::Sprite>(key).WaitForCompletion();
    } catch (const std::exception& e) {
        Engine::Log::Error("Picture missing: " + key + ": " + e.what());
        return nullptr;
    }
}

Engine::Image* UiBuildUtil::AddImage(Engine::RectTransform* rect, const std::string& key, Engine::Color color) {
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    // After a failed load the sprite set here is null; the image is still coloured and returned.
    if (!key.empty()) image->SetSprite(LoadSprite(key));
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

Engine::Image* UiBuildUtil::AddSlicedImage(Engine::RectTransform* rect, const std::string& key, Engine::Color color) {
    // Edges in texture pixels (left, bottom, right, top): the corner radius, and the drop shadow under a button.
    static const std::map<std::string, Engine::SpriteBorder, std::less<>> kBorders = {
        {"Sprite/UI/Button", {26.0f, 34.0f, 26.0f, 26.0f}},
        {"Sprite/UI/Panel", {26.0f, 26.0f, 26.0f, 26.0f}},
        {"Sprite/UI/GaugeBar", {24.0f, 24.0f, 24.0f, 24.0f}},
        {"Sprite/UI/GaugeFill", {16.0f, 16.0f, 16.0f, 16.0f}},
    };
    Engine::Image* image = AddImage(rect, key, color);
    const auto border = kBorders.find(key);
    const std::shared_ptr<Engine::Sprite>& sprite = image->GetSprite();
    // The border is written only while it is zero, so one the sprite already has, from its asset
    // or an earlier call, is kept. A key outside the list leaves the sprite's border alone, yet
    // the image is still set to sliced.
    if (sprite && border != kBorders.end() && sprite->Border().IsZero()) sprite->SetBorder(border->second);
    image->SetType(Engine::Image::Type::Sliced);
    return image;
}

Engine::Text* UiBuildUtil::AddLabel(Engine::RectTransform* rect, std::string text, float size, bool bold,
                                    Engine::Color color) {
    auto* label = rect->GetGameObject()->AddComponent<Engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetBold(bold);
    label->SetColor(color);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}
