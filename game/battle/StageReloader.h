#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

class AdsManager;
class BattleConductor;

// The stage battle's way to the next stage: the battle scene loaded again, after an interstitial when the
// countdown has run out and one is ready.
class StageReloader {
public:
    StageReloader() = default;
    StageReloader(const StageReloader&) = delete;
    StageReloader& operator=(const StageReloader&) = delete;
    ~StageReloader() { RemoveHandlers(); }

    void Attach(BattleConductor& conductor) { _conductor = &conductor; }
    static Engine::Task<void> ReloadAsync(StageReloader* self, Engine::CancellationToken ct);
    // Only from the manager that holds them.
    void RemoveHandlers();

private:
    static Engine::Task<void> ShowInterstitialThenReloadAsync(StageReloader* self, Engine::CancellationToken ct);
    void SubscribeInterstitialEvents();
    void FinishInterstitial();
    void SendInterstitialMissEvent();

    BattleConductor* _conductor = nullptr;
    // The ads manager whose interstitial events carry the handlers below (none while none are added).
    AdsManager* _interstitialAds = nullptr;
    int _interstitialHandlers[4] = {0, 0, 0, 0};
};
