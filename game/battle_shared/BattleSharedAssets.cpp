#include "game/battle_shared/BattleSharedAssets.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle_shared/BattleUiColors.h"
#include "game/battle_shared/HpGaugeView.h"
#include "game/battle_shared/SpriteMaskView.h"
#include "game/services/UiBuildUtil.h"

namespace {

using Engine::RectTransform;
using Engine::Transform;

using namespace BattleUiColors;

// The least size of a text a phone shows readably.
constexpr float kMinTextSize = 36.0f;

}  // namespace

HpGaugeView* BattleSharedAssets::BuildHpGauge(Transform* parent, float width, float height, bool isPlayer) {
    RectTransform* root =
        UiBuildUtil::Box("HpGauge", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {width, height});
    auto* group = root->GetGameObject()->AddComponent<Engine::CanvasGroup>();
    UiBuildUtil::AddSlicedImage(root, "Sprite/UI/GaugeBar");
    // The track's inner rect: the bars slide left inside it.
    const float inset = height / 6.0f;
    RectTransform* inner =
        UiBuildUtil::Stretch("Inner", root, {0.0f, 0.0f}, {1.0f, 1.0f}, {inset, inset}, {-inset, -inset});
    // The bars fill a unit rect scaled to the inner rect once the layout has sized it, so their offsets are shares
    // of one unit. Each slides left by its missing share and shows only the part inside the track, its cut ended
    // by the fill's own rounded end: the look of the fill's shape masking it, without a mask per gauge (one batch
    // for every gauge on the field).
    RectTransform* fillArea = UiBuildUtil::Box("GaugeFillArea", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1.0f, 1.0f});
    auto* sizeSync = root->GetGameObject()->AddComponent<SpriteMaskView>();
    sizeSync->SetSpriteRectTransform(fillArea);
    sizeSync->SetSizeSyncTarget(inner);
    const auto bar = [fillArea](const char* name, Engine::Color color) {
        // Sliced first: that gives the shared sprite its border.
        Engine::Image* image = UiBuildUtil::AddSlicedImage(UiBuildUtil::Stretch(name, fillArea, {0, 0}, {1, 1}),
                                                           "Sprite/UI/GaugeFill", color);
        image->SetType(Engine::Image::Type::Filled);
        image->SetFillMethod(Engine::Image::FillMethod::Horizontal);
        image->SetFillOrigin(Engine::Image::Right);
        image->SetFillKeepsBorder(true);
        return image;
    };
    Engine::Image* damage = bar("DamageGauge", kDanger);
    Engine::Image* current = bar("CurrentGauge", isPlayer ? kHeal : kGold);

    // The numbers read at the least text size, outlined where they stand out of a thin bar. A gauge too thin
    // for that and not the player's (an enemy's) shows the bar alone.
    const bool numbers = isPlayer || height * 0.7f >= kMinTextSize;
    const float numberSize = std::max(height * 0.7f, kMinTextSize);
    const auto number = [numberSize](RectTransform* rect) {
        Engine::Text* text = UiBuildUtil::AddLabel(rect, "", numberSize, true, kText);
        text->SetOutline(kNight, 4.0f);
        return text;
    };
    Engine::Text* hp = numbers ? number(UiBuildUtil::Stretch("HpText", root, {0, 0}, {1, 1})) : nullptr;
    const float badge = std::max(height * 1.6f, numberSize * 1.4f);
    RectTransform* shield =
        UiBuildUtil::Box("Shield", root, {0.0f, 0.5f}, {0.5f, 0.5f}, {-badge * 0.2f, 0.0f}, {badge, badge});
    UiBuildUtil::AddImage(shield, "Sprite/UI/Shield");
    Engine::Text* shieldText = numbers ? number(UiBuildUtil::Stretch("ShieldText", shield, {0, 0}, {1, 1})) : nullptr;
    shield->GetGameObject()->SetActive(false);

    auto* view = root->GetGameObject()->AddComponent<HpGaugeView>();
    view->SetCanvasGroup(group);
    view->SetDamageGauge(damage);
    view->SetCurrentGauge(current);
    view->SetTexts({hp, shieldText});
    view->SetShieldObject(shield->GetGameObject());
    view->SetAlwaysVisible(isPlayer);
    return view;
}
