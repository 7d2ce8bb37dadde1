#pragma once

#include "game/services/RewardedOfferPopupView.h"

// Indexes of the popup's texts.
enum class AutoRevivePopupTextKind : int {
    Title = 0,
    Explanation1 = 1,
    Explanation2 = 2,
};

// The revive offer at a game over: a rewarded ad to get back up, or no thanks.
class AutoRevivePopupView : public RewardedOfferPopupView {
public:
    // Makes the title a question.
    static constexpr const char* kTitleSuffix = "?";

    AutoRevivePopupView();
    AutoRevivePopupView(const AutoRevivePopupView& other) = default;

    Engine::Text* TextOf(AutoRevivePopupTextKind kind) const { return TextAt(static_cast<size_t>(kind)); }
};
