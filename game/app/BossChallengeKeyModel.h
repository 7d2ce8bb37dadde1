#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

// The boss challenge keys: what the menu, the HUD button and the boss challenge scene read and change. Lives for
// the whole run; the regenerator fills it in once it has started.
class BossChallengeKeyModel : public Engine::IDisposable {
public:
    // Chosen in the menu just before the boss challenge scene loads.
    int SelectedChallengeId = 0;
    Engine::ReactiveProperty<int> MaxKeyCount{0};
    // Always within 0 to MaxKeyCount.
    Engine::ReactiveProperty<int> KeyCount{0};
    // Seconds until the next key, -1 while the keys are full.
    Engine::ReactiveProperty<int> SecondsToNextKey{0};
    Engine::ReactiveProperty<bool> IsKeysFull{false};

    // Clamped to 0..MaxKeyCount; the KeyCount subscribers run before IsKeysFull follows.
    void SetKeyCount(int value);
    void AddKeyCount(int delta);
    void Dispose() override;
};
