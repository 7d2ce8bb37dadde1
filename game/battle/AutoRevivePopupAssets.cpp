/*
 * Builds the revive popup from the shared rewarded offer popup, adding a heart picture to its
 * body. Build puts the view and the scope on the finished offer and links them; Register offers
 * the same build, without a parent, as a catalogue template.
 */
#include "game/battle/AutoRevivePopupAssets.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "game/battle/AutoRevivePopupLifetimeScope.h"
#include "game/battle/AutoRevivePopupView.h"
#include "game/services/RewardedOfferPopupBuilder.h"
#include "game/services/UiBuildUtil.h"

AutoRevivePopupLifetimeScope* AutoRevivePopupAssets::Build(Engine::Transform* parent) {
    const RewardedOfferPopup offer =
        RewardedOfferPopupBuilder::Build("AutoRevivePopup", parent, [](Engine::Transform* body) {
            UiBuildUtil::AddImage(
                UiBuildUtil::Box("Heart", body, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -50.0f}, {190.0f, 190.0f}),
                HeartSprite);
        });
    auto* view = RewardedOfferPopupBuilder::AddView<AutoRevivePopupView>(offer, offer.Texts());
    auto* scope = offer.holder->GetGameObject()->AddComponent<AutoRevivePopupLifetimeScope>();
    // The scope registers this reference with its container in Configure, so it has to be set
    // before the scope is configured.
    scope->_autoRevivePopupView = view;
    return scope;
}

void AutoRevivePopupAssets::Register(Engine::AssetCatalog& catalog) {
    catalog.AddTemplate(AutoRevivePopupKey, [] { return Build(nullptr)->GetGameObject(); });
}
