#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "tools/autoplay/MergeStep.h"
#include "tools/autoplay/PointerScript.h"

class AutoRevivePopupView;
class BattlePhaseModel;
class BattleSpeedModel;
class BattleSpeedPopupView;
class BattleSpeedView;
class BossChallengeMenuView;
class ButtonView;
class CardBookView;
class CardDetailView;
class CardPickupView;
class CarryOverView;
class ConfigView;
class LevelUpMenuBuyView;
class LevelUpMenuView;
class MainCanvas;
class MergeCardListView;
class MergeTutorialView;
class ReadCardListView;

namespace Engine {
class GameObject;
class LifetimeScope;
class Transform;
}  // namespace Engine

namespace Autoplay {

// What the bot has done, for the run's summary.
struct BotCounts {
    int taps = 0;
    int cardsPicked = 0;
    int mergeDrags = 0;
    int levelUpsBought = 0;
    int adsWatched = 0;
    int cardsKept = 0;
    int cardBookOpened = 0;
    int settingsOpened = 0;
};

// A player at the screen: each frame it looks at what is shown and, when nothing it started is still under way,
// answers the one thing that waits for it, through pointer events at the buttons' points on the screen. Its
// choices come from its own seeded generator, so one seed plays one run.
class AutoplayBot {
public:
    explicit AutoplayBot(uint32_t seed);
    ~AutoplayBot();

    // After each frame: plays what is due and decides the next step.
    void Update();
    const BotCounts& Counts() const { return _counts; }
    // What it waited on last (for a stuck run's report).
    const std::string& LastAction() const { return _lastAction; }

private:
    struct Views;

    void FindViews();
    bool Shown(const Engine::Transform* t) const;
    // Taps the button when a tap there would reach it; false when it is not up or something covers it.
    bool TapButton(const ButtonView* button, const char* what, int settleFrames = 20);
    bool TapTransform(const Engine::Transform* target, const char* what, int settleFrames = 20);
    bool Chance(int percent);
    int Pick(int count);

    void Decide();
    bool AnswerAgreement();
    bool AnswerMerge();
    bool AnswerStrayWindows();
    bool AnswerRevive();
    bool AnswerCarryOver();
    bool AnswerPickup();
    bool AnswerLevelUp();
    bool AnswerHudWindows();
    bool PlayDuringBattle();

    std::mt19937 _rng;
    PointerScript _pointer;
    MergeStep _merge;
    BotCounts _counts;
    std::string _lastAction;
    int _waitFrames = 0;
    std::unique_ptr<Views> _views;

    // Per opening of a window: what was already tried there.
    bool _pickupAdTried = false;
    bool _reviveOpen = false;
    int _reviveTries = 0;
    bool _pickupOpen = false;
    bool _carryOverOpen = false;
    bool _carryOverAdTried = false;
    std::vector<const Engine::GameObject*> _keptCards;
    bool _mergeOpen = false;
    int _mergeShownFrames = 0;
    bool _buyOpen = false;
    bool _coinAdTried = false;
    int _hudWindowFrames = 0;
    int _hudDwellFrames = 0;
    bool _levelUpFromHud = false;
    // Per wave: whether a look at the card book or the settings was already considered.
    int _wavesSeen = 0;
    bool _browsedThisWave = false;
    bool _speedChosen = false;
};

}  // namespace Autoplay
