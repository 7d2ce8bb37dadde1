#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/services/ButtonView.h"

// Indexes of the window's texts.
enum class CardPickupTextKind : int {
    HeaderTitle = 0,
    HeaderTitleBonus = 1,
    Button = 2,
    RewardedAdsButton = 3,
};

// The card pickup window: the candidates' row, the OK button, the deck list button and the level-up ad offer.
class CardPickupView : public Engine::Component {
public:
    // The candidates' spacing in their row: three cards, or any other count.
    static constexpr float kSpacingThree = 126.0f;
    static constexpr float kSpacingOther = 53.0f;

    // True when the pick was taken; a refused OK leaves the window open to input.
    using OkAction = std::function<bool()>;
    using Action = std::function<void()>;

    CardPickupView() = default;
    CardPickupView(const CardPickupView& other) = default;

    // Scene data; the labels are indexed by CardPickupTextKind.
    void SetOkButton(ButtonView* button) { _okButton = button; }
    void SetCardListButton(Engine::Button* button) { _cardListButton = button; }
    void SetRewardedAdsButton(ButtonView* button) { _rewardedAdsButton = button; }
    void SetCardRoot(Engine::RectTransform* root) { _cardRoot = root; }
    void SetBlockMask(Engine::GameObject* mask) { _blockMask = mask; }
    void SetWindowObject(Engine::GameObject* window) { _windowObject = window; }
    void SetHorizontalLayoutGroup(Engine::HorizontalLayoutGroup* layout) { _horizontalLayoutGroup = layout; }
    void SetTexts(std::vector<Engine::Ref<Engine::Text>> texts) { _texts = std::move(texts); }
    ButtonView* OkButton() const { return _okButton.Get(); }
    Engine::Button* CardListButton() const { return _cardListButton.Get(); }
    ButtonView* RewardedAdsButton() const { return _rewardedAdsButton.Get(); }
    Engine::GameObject* BlockMask() const { return _blockMask.Get(); }
    Engine::GameObject* WindowObject() const { return _windowObject.Get(); }
    Engine::HorizontalLayoutGroup* HorizontalLayout() const { return _horizontalLayoutGroup.Get(); }
    Engine::Text* TextOf(CardPickupTextKind kind) const;
    Engine::RectTransform* CardRoot() const { return _cardRoot.Get(); }

    // The window body comes up a frame after the view, once the cards are laid out. Without an ad action the
    // offer is hidden.
    void Show(bool bonus, int cardCount, OkAction onOk, Action onCardList, Action onRewardedAd);
    void Hide();
    void Select();
    void UnSelect();
    void HideRewardedAdsButton();

    void Start() override;

private:
    void OnOk();

    Engine::Ref<ButtonView> _okButton;
    Engine::Ref<Engine::Button> _cardListButton;
    Engine::Ref<ButtonView> _rewardedAdsButton;
    Engine::Ref<Engine::RectTransform> _cardRoot;
    Engine::Ref<Engine::GameObject> _blockMask;
    Engine::Ref<Engine::GameObject> _windowObject;
    Engine::Ref<Engine::HorizontalLayoutGroup> _horizontalLayoutGroup;
    std::vector<Engine::Ref<Engine::Text>> _texts;
    OkAction _onOk;
    Action _onCardList;
    Action _onRewardedAd;
};
