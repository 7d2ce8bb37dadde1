/*
 * Displays an offer and reports clicks on the popup's three buttons. Setup stores the callbacks,
 * Start connects the buttons, writes the fixed captions and hides the popup, and Show fills in
 * what differs between offers. Setup may come before or after Start, but a Show made before Start
 * would be undone by Start's last step.
 */
#include "game/battle_menus/LevelUpMenuBuyView.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/reactive/AddTo.h"
#include "game/battle_menus/LevelUpIconLoader.h"
#include "game/battle_menus/TextSlots.h"
#include "game/services/ButtonView.h"
#include "game/services/SoundUtil.h"
#include "game/services/UiTextTable.h"

namespace {
// For the title "HP" and level 4 this gives "HP  Lv.4", with two spaces between.
constexpr const char* kTitleFormat = "{}  Lv.{}";
constexpr const char* kPriceFormat = "{}";
constexpr const char* kAdMoneyFormat = "+{}";
}  // namespace

void LevelUpMenuBuyView::Setup(std::function<void()> onClose, std::function<void()> onBuy,
                               std::function<void()> onCoinAd) {
    _onClose = std::move(onClose);
    _onBuy = std::move(onBuy);
    _onCoinAd = std::move(onCoinAd);
}

void LevelUpMenuBuyView::Show(int level, const std::string& title, const std::string& explanation,
                              const std::string& iconLabel, const std::string& before, const std::string& after,
                              int price, bool buyable) {
    SetVisible(true);
    SetText(LevelUpMenuBuyTextKind::Title, fmt::format(kTitleFormat, title, level));
    SetText(LevelUpMenuBuyTextKind::Explanation, explanation);
    SetText(LevelUpMenuBuyTextKind::BeforeStatus, before);
    SetText(LevelUpMenuBuyTextKind::AfterStatus, after);
    // Text 1 of the button is the changing price; text 0 is the caption written once in Start.
    if (ButtonView* buy = _buyButton.Get()) buy->SetButtonText(1, fmt::format(kPriceFormat, price));
    SetBuyable(buyable);
    LevelUpIconLoader::Load(_iconImage.Get(), iconLabel, this);
}

void LevelUpMenuBuyView::SetAdButtonMoney(int amount) {
    if (ButtonView* ad = _coinAdsButton.Get()) ad->SetButtonText(1, fmt::format(kAdMoneyFormat, amount));
}

// Separate from Show because an ad reward can make the open offer affordable without showing it
// again.
void LevelUpMenuBuyView::SetBuyable(bool buyable) {
    if (ButtonView* buy = _buyButton.Get()) buy->SetInteractable(buyable);
}

void LevelUpMenuBuyView::SetText(LevelUpMenuBuyTextKind kind, const std::string& text) {
    TextSlots::Set(_texts, kind, text);
}

std::string LevelUpMenuBuyView::GetText(LevelUpMenuBuyTextKind kind) const {
    return TextSlots::Get(_texts, kind);
}

void LevelUpMenuBuyView::Start() {
    // Takes a pointer to the callback member rather than a copy of the callback, so each click
    // uses what Setup stored last. With an empty callback the click only plays its sound; a
    // missing button is skipped.
    const auto listen = [this](ButtonView* button, SoundId sound, std::function<void()> LevelUpMenuBuyView::*action) {
        Engine::Button* b = button ? button->GetButton() : nullptr;
        if (!b) return;
        Engine::AddTo(b->OnClickAsObservable().Subscribe([this, sound, action](const Engine::Unit&) {
            SoundUtil::Play(sound, false, SoundKind::SE);
            if (this->*action) (this->*action)();
        }),
                      this);
    };
    listen(_closeButton.Get(), SoundId::SE_ButtonCancel, &LevelUpMenuBuyView::_onClose);
    listen(_buyButton.Get(), SoundId::SE_ButtonPush, &LevelUpMenuBuyView::_onBuy);
    listen(_coinAdsButton.Get(), SoundId::SE_ButtonPush, &LevelUpMenuBuyView::_onCoinAd);
    if (ButtonView* buy = _buyButton.Get()) buy->SetButtonText(0, UiTextTable::GetText(UiTextKey::LevelUp));
    if (ButtonView* close = _closeButton.Get()) close->SetButtonText(UiTextTable::GetText(UiTextKey::Close));
    if (ButtonView* ad = _coinAdsButton.Get()) {
        ad->SetButtonText(0, UiTextTable::GetText(UiTextKey::AddCoin));
        // Unlike the buy button, this one does not depend on the money held.
        ad->SetInteractable(true);
    }
    // Hidden last, after the buttons are connected and captioned, so the popup stays closed until
    // Show.
    SetVisible(false);
}
