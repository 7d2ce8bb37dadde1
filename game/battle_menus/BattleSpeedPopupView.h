#pragma once

#include "game/services/RewardedOfferPopupView.h"

// Indexes of the popup's texts.
enum class BattleSpeedPopupTextKind : int {
    Title = 0,
    Explanation1 = 1,
    Explanation2 = 2,
    Speed = 3,
};

// The speed-up offer: a rewarded ad for a faster battle, or no thanks.
class BattleSpeedPopupView : public RewardedOfferPopupView {
public:
    static constexpr const char* kSpeedText = "x1.5";

    BattleSpeedPopupView();
    BattleSpeedPopupView(const BattleSpeedPopupView& other) = default;

    Engine::Text* TextOf(BattleSpeedPopupTextKind kind) const { return TextAt(static_cast<size_t>(kind)); }

    void Start() override;
};
