/*
 * Holds one observable flag, off at first, that is set from the key count and drives the badge;
 * disposing the model disposes the flag too.
 */
#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

// Whether the boss challenge button shows its badge.
class BossChallengeButtonModel : public Engine::IDisposable {
public:
    BossChallengeButtonModel() = default;
    BossChallengeButtonModel(const BossChallengeButtonModel&) = delete;
    BossChallengeButtonModel& operator=(const BossChallengeButtonModel&) = delete;

    Engine::ReactiveProperty<bool> Notice{false};

    void Dispose() override { Notice.Dispose(); }
};
