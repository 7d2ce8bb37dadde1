#pragma once

#include <functional>
#include <string>

#include "engine/async/Task.h"
#include "game/battle_shared/LocatorKind.h"

namespace Engine {
class RectTransform;
}

// The battle screen as the battle's logic sees it: the anchors to create things under, the HUD buttons' taps,
// the title, the belt's pace and two information texts.
class IMainCanvas {
public:
    virtual ~IMainCanvas() = default;

    // Stores the five tap callbacks (each may be empty); a menu button without a callback is hidden. Completes
    // at once.
    virtual Engine::Task<void> SetupAsync(std::function<void()> onClickedDeckButton,
                                          std::function<void()> onClickedLevelUpMenuButton,
                                          std::function<void()> onClickedCardBookButton,
                                          std::function<void()> onClickedBossChallengeButton,
                                          std::function<void()> onClickedConfigButton) = 0;
    // The anchor of `kind`; null for a kind outside the anchor list (or an anchor gone), so callers check.
    virtual Engine::RectTransform* GetLocator(LocatorKind kind) const = 0;
    virtual void SetBattleTitle(const std::string& title) = 0;
    virtual void SetBeltConveyorScrollTime(float laneMoveTime) = 0;
    virtual void SetInterstitialTime(int seconds) = 0;
    virtual void SetWaveClearCount(int waveClearCount, int rareCardPickupWave) = 0;
};
