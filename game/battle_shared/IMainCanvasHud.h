#pragma once

#include "engine/core/RectTransform.h"

class ButtonView;

// The battle screen's HUD as the menus above the battle see it: the slots their widgets go in, and the four menu
// buttons, which a menu replaces with its own button view.
class IMainCanvasHud {
public:
    virtual ~IMainCanvasHud() = default;
    virtual Engine::RectTransform* BattleSpeedSlot() const = 0;
    virtual Engine::RectTransform* WaveProgressSlot() const = 0;
    virtual ButtonView* LevelUpMenuButtonView() const = 0;
    virtual ButtonView* CardBookButtonView() const = 0;
    virtual ButtonView* BossChallengeButtonView() const = 0;
    virtual ButtonView* ConfigButtonView() const = 0;
    virtual void SetMenuButtons(ButtonView* levelUp, ButtonView* cardBook, ButtonView* bossChallenge,
                                ButtonView* config) = 0;
};
