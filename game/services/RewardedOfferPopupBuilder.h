#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/services/PopupPanelBuilder.h"

namespace Engine {
class RectTransform;
class Transform;
}  // namespace Engine

class ButtonView;

// A popup that offers something for watching an ad: what is offered at the top of the body, two lines that explain
// it, then "No thanks" (the back key's answer) beside the ad button.
struct RewardedOfferPopup {
    Engine::RectTransform* holder = nullptr;  // stretched over the parent; the popup's scope lives here
    PopupPanel popup;
    Engine::Text* explanation1 = nullptr;
    Engine::Text* explanation2 = nullptr;
    ButtonView* closeButton = nullptr;
    ButtonView* adButton = nullptr;

    // The title and the two explanations: the first texts of every offer's view, in this order.
    std::vector<Engine::Ref<Engine::Text>> Texts() const { return {popup.title, explanation1, explanation2}; }
};

class RewardedOfferPopupBuilder {
public:
    static constexpr float kPanelHeight = 900.0f;

    // The holder `name` under `parent`, or as a template without one. `buildOffer` fills the top of the body
    // before the explanations go below it.
    static RewardedOfferPopup Build(const char* name, Engine::Transform* parent,
                                    const std::function<void(Engine::Transform* body)>& buildOffer);
    // A line across the body, its top `y` below the body's top.
    static Engine::Text* BodyLabel(const char* name, Engine::Transform* body, float y, float height, float size,
                                   bool bold, Engine::Color color);

    // The offer's view on the popup's root, holding the two buttons and `texts`.
    template <class TView>
    static TView* AddView(const RewardedOfferPopup& offer, std::vector<Engine::Ref<Engine::Text>> texts) {
        auto* view = offer.popup.root->AddComponent<TView>();
        view->SetAdButton(offer.adButton);
        view->SetCloseButton(offer.closeButton);
        view->SetTexts(std::move(texts));
        return view;
    }
};
