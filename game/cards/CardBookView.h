#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/services/ButtonView.h"

// The card book's window: the tab bar, the scrolling grid of cells, the buy button of a random enhancement with
// its price, and the close button.
class CardBookView : public Engine::Component {
public:
    static constexpr float kScrollSeconds = 0.3f;
    static constexpr const char* kPriceFormat = "{}";

    CardBookView() = default;
    CardBookView(const CardBookView& other) = default;

    // Scene data.
    void SetScrollRect(Engine::ScrollRect* scroll) { _scrollRect = scroll; }
    void SetGridLayoutGroup(Engine::GridLayoutGroup* grid) { _gridLayoutGroup = grid; }
    void SetCloseButtonView(ButtonView* button) { _closeButtonView = button; }
    void SetBuyButtonView(ButtonView* button) { _buyButtonView = button; }
    void SetTabRoot(Engine::Transform* root) { _tabRoot = root; }
    void SetCardRoot(Engine::Transform* root) { _cardRoot = root; }
    void SetTitleText(Engine::Text* title) { _titleText = title; }
    Engine::Text* TitleText() const { return _titleText.Get(); }
    // The shown category's name, by category.
    static constexpr std::array<const char*, 5> kCategoryTitles{"Weapons", "Defense", "Items", "Actions", "Magic"};
    // The title band names the category whose tab is selected; nothing for a category without a name.
    void ShowCategoryTitle(int category);

    Engine::Transform* TabRoot() const { return _tabRoot.Get(); }
    Engine::Transform* CardRoot() const { return _cardRoot.Get(); }
    Engine::ScrollRect* GetScrollRect() const { return _scrollRect.Get(); }
    ButtonView* CloseButtonView() const { return _closeButtonView.Get(); }
    ButtonView* BuyButtonView() const { return _buyButtonView.Get(); }

    // The buttons' clicks; without a button, an event that never fires.
    Engine::UiEvent<>& OnCloseButtonClicked() { return _closeButtonView ? _closeButtonView->onClick() : _noButton; }
    Engine::UiEvent<>& OnBuyButtonClicked() { return _buyButtonView ? _buyButtonView->onClick() : _noButton; }

    void Show();
    void Hide();
    void SetEnhancementEnable(bool enable);
    void SetScrollPositionTop();
    // Scrolls, over a short linear slide, to the grid row of the cell at child `index`; nothing for an index
    // outside the grid.
    void ScrollToItem(int index);

    void Start() override;

private:
    Engine::Ref<Engine::ScrollRect> _scrollRect;
    Engine::Ref<Engine::GridLayoutGroup> _gridLayoutGroup;
    Engine::Ref<ButtonView> _closeButtonView;
    Engine::Ref<ButtonView> _buyButtonView;
    Engine::Ref<Engine::Transform> _tabRoot;
    Engine::Ref<Engine::Transform> _cardRoot;
    Engine::Ref<Engine::Text> _titleText;
    Engine::UiEvent<> _noButton;
};
