/*
 * Builds the agreement popup in code: a canvas root that carries the controller, a dim, and a
 * panel with the text, the policy link and the Agree button. The two tap handlers outlive this
 * call, so they hold Refs and look their objects up again at each tap. A tap on the link only
 * opens the policy; a tap on Agree records the agreement and then removes the scene. The opening
 * animation starts last, once the popup's parts are in place.
 */
#include "framework/services/UserAgreementScene.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "framework/services/BaseUISetting.h"
#include "framework/services/FrameworkLinks.h"
#include "framework/services/FrameworkUi.h"
#include "framework/services/UserAgreementController.h"

namespace BrelFramework::Fw {

namespace {
using P = FrameworkUi::Palette;
// The body and the link are 840 wide, which leaves 60 on each side of the 960 when centred.
constexpr Engine::Vector2 kAgreementPanel{960, 1200};
// Over the logo splash it follows.
constexpr int kAgreementSortingOrder = 1200;
}  // namespace

void UserAgreementScene::Build(Engine::Scene&) {
    Engine::GameObject* root = Engine::GameObject::CreateUI("UserAgreement");
    root->AddComponent<Engine::Canvas>()->SetSortingOrder(kAgreementSortingOrder);
    root->AddComponent<Engine::CanvasScaler>();
    root->AddComponent<BaseUISetting>();
    auto* controller = root->AddComponent<UserAgreementController>();

    // Starts fully transparent; the fade at the end of Build brings it to 0.6.
    Engine::Image* dim =
        FrameworkUi::AddImage(FrameworkUi::Fill("Dim", root->GetTransform()), nullptr, Engine::Color(0, 0, 0, 0.0f));
    const FrameworkUi::PopupParts popup = FrameworkUi::Popup("AgreementPopup", root->GetTransform(), kAgreementPanel,
                                                             FrameworkUi::Localized("Agreement_Title"));
    Engine::Transform* panel = popup.panel->GetTransform();

    // Half the height is added to the wanted gap: with a centred pivot the text runs from 215 to
    // 855 below the panel's top. The link then covers 240 to 320 above the bottom edge and the
    // button 60 to 190, so the three do not overlap.
    Engine::GameObject* body = FrameworkUi::Node("Body", panel, {0.5f, 1.0f}, {0, -215 - 320}, {840, 640});
    FrameworkUi::AddLabel(body, FrameworkUi::Localized("Agreement_Body"), FrameworkUi::BodySize, false, P::Text,
                          Engine::TextAnchor::UpperLeft)
        ->SetLineSpacing(1.1f);

    Engine::GameObject* link = FrameworkUi::Node("PolicyLink", panel, {0.5f, 0.0f}, {0, 280}, {840, 80});
    Engine::Text* linkText = FrameworkUi::AddLabel(link, FrameworkUi::Localized("Agreement_Link"),
                                                   FrameworkUi::BodySize, false, P::MutedText);
    // The label itself must be a raycast target, or the click would not reach the trigger on its
    // object.
    linkText->SetRaycastTarget(true);
    Engine::Ref<Engine::Text> linkRef = linkText;
    Engine::EventTrigger::GetOrAdd(link)->AddEntry(
        Engine::EventTriggerType::PointerClick, [linkRef](Engine::PointerEventData& e) {
            // The label's box is larger than its link, so the click position is tested: a negative
            // index means that no link was hit, and nothing opens.
            const Engine::Text* text = linkRef.Get();
            if (text && text->FindIntersectingLink(e.position, e.pressEventCamera.Get()) >= 0)
                FrameworkLinks::Open(FrameworkLinks::Load().privacyPolicyUrl);
        });

    Engine::Button* agree = FrameworkUi::AddButton("AgreeButton", panel, {0.5f, 0.0f}, {0, 60 + 65}, {380, 130},
                                                   FrameworkUi::Localized("Agreement_Agree"), P::Gold, P::Night);
    Engine::Ref<UserAgreementController> controllerRef = controller;
    Engine::Ref<Engine::Button> agreeRef = agree;
    agree->OnClick().AddListener([controllerRef, agreeRef] {
        UserAgreementController* c = controllerRef.Get();
        if (!c) return;
        // One agreement: the scene is on its way out.
        if (Engine::Button* b = agreeRef.Get()) b->SetInteractable(false);
        // The agreement is stored before the removal is asked for, because the controller belongs
        // to the scene that goes away.
        c->PrivacyPolicyAgree();
        c->RemoveSelfScene();
    });

    // Starts at 85 percent of full size; OutBack overshoots a little before it settles at 1.
    popup.root->GetTransform()->SetLocalScale({0.85f, 0.85f, 1.0f});
    Engine::Tweens::LocalScale(popup.root->GetTransform(), 1.0f, 0.2f).SetEase(Engine::Ease::OutBack);
    Engine::Tweens::Fade(dim, 0.6f, 0.2f);
}

}  // namespace BrelFramework::Fw
