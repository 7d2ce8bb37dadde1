/*
 * Fills the shared rewarded-offer popup with the speed-up texts by key; the speed label is the one
 * text set directly.
 */
#include "game/battle_menus/BattleSpeedPopupView.h"

#include "game/services/UiTextTable.h"

BattleSpeedPopupView::BattleSpeedPopupView()
    : RewardedOfferPopupView({.title = UiTextKey::BattleSpeedUp,
                              .titleSuffix = "",
                              .explanation1 = UiTextKey::BattleSpeedUpExplanation01,
                              .explanation2 = UiTextKey::BattleSpeedUpExplanation02}) {}

void BattleSpeedPopupView::Start() {
    RewardedOfferPopupView::Start();
    // Index 3 comes after the title and both explanations.
    SetTextAt(static_cast<size_t>(BattleSpeedPopupTextKind::Speed), kSpeedText);
}
