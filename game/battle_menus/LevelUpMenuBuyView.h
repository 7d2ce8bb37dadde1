/*
 * Holds the popup's widgets and the callbacks behind its buttons. Setup takes the three callbacks,
 * while Show takes all that one offer needs as ready-made strings plus the price and whether it
 * can be bought. SetBuyable and SetAdButtonMoney stand apart from Show, so those two parts can
 * change without passing the whole offer again. The widgets arrive through the scene setters.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "game/services/ButtonView.h"

// Tells SetText and GetText which text is meant. The value before and the value after are separate
// texts, so one can change without the other.
enum class LevelUpMenuBuyTextKind : int { Title = 0, Explanation = 1, BeforeStatus = 2, AfterStatus = 3 };

// The buy popup over the level-up menu: the ladder's icon, name and level, its value before and after, the buy
// button with the price, the coin-ad button with its amount, and the close button.
class LevelUpMenuBuyView : public Engine::Component {
public:
    LevelUpMenuBuyView() = default;
    LevelUpMenuBuyView(const LevelUpMenuBuyView& other) = default;

    // Scene data.
    void SetIconImage(Engine::Image* image) { _iconImage = image; }
    // Replaces the whole list; it is taken by value, so a caller can move its vector in.
    void SetTexts(std::vector<Engine::Ref<Engine::Text>> texts) { _texts = std::move(texts); }
    void SetCloseButton(ButtonView* button) { _closeButton = button; }
    void SetBuyButton(ButtonView* button) { _buyButton = button; }
    void SetCoinAdsButton(ButtonView* button) { _coinAdsButton = button; }
    ButtonView* CloseButton() const { return _closeButton.Get(); }
    ButtonView* BuyButton() const { return _buyButton.Get(); }
    ButtonView* CoinAdsButton() const { return _coinAdsButton.Get(); }

    void Setup(std::function<void()> onClose, std::function<void()> onBuy, std::function<void()> onCoinAd);
    void Show(int level, const std::string& title, const std::string& explanation, const std::string& iconLabel,
              const std::string& before, const std::string& after, int price, bool buyable);
    void Hide() { SetVisible(false); }
    // Switches the whole game object, not the single widgets, so their own state is left alone.
    void SetVisible(bool visible) { GetGameObject()->SetActive(visible); }
    void SetAdButtonMoney(int amount);
    void SetBuyable(bool buyable);
    void SetText(LevelUpMenuBuyTextKind kind, const std::string& text);
    std::string GetText(LevelUpMenuBuyTextKind kind) const;

    void Start() override;

private:
    Engine::Ref<Engine::Image> _iconImage;
    std::vector<Engine::Ref<Engine::Text>> _texts;
    Engine::Ref<ButtonView> _closeButton;
    Engine::Ref<ButtonView> _buyButton;
    Engine::Ref<ButtonView> _coinAdsButton;
    std::function<void()> _onClose;
    std::function<void()> _onBuy;
    std::function<void()> _onCoinAd;
};
