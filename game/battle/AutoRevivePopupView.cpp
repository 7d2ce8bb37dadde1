/*
 * Fills the shared rewarded offer popup with the revive texts and adds no behaviour of its own.
 */
#include "game/battle/AutoRevivePopupView.h"

#include "game/services/UiTextTable.h"

AutoRevivePopupView::AutoRevivePopupView()
    : RewardedOfferPopupView({.title = UiTextKey::Revive,
                              .titleSuffix = kTitleSuffix,
                              .explanation1 = UiTextKey::ReviveExplanation01,
                              .explanation2 = UiTextKey::ReviveExplanation02}) {}
