#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Disposable.h"

class BossChallengeKeyModel;
class BossChallengeSettingsMaster;
class MasterManager;
class SaveDataService;

// Regenerates boss challenge keys with real time, one per KeyIntervalMinutes up to KeyMaxCount, time away from
// the game included. The key count and the moment the next key is counted from live in the save data (local clock
// ticks); while keys are missing a notification is kept scheduled for the moment the stock is full again.
class BossChallengeKeyRegenerator : public Engine::IAsyncStartable, public Engine::IDisposable {
public:
    // Where the keys-full notification keeps its id (saved files depend on it: never change it).
    static constexpr const char* NotificationKey = "Game.BossKeyMaxNotification";

    // The master data once the application is initialised, none before.
    using MastersSource = std::function<const MasterManager*()>;

    using Dependencies = Engine::Deps<BossChallengeKeyModel, SaveDataService>;
    // The application manager's masters.
    BossChallengeKeyRegenerator(std::shared_ptr<BossChallengeKeyModel> model,
                                std::shared_ptr<SaveDataService> saveDataService);
    // Tests give their own.
    BossChallengeKeyRegenerator(std::shared_ptr<BossChallengeKeyModel> model,
                                std::shared_ptr<SaveDataService> saveDataService, MastersSource masters);

    // Waits for the master data and the save data, fills the model from them and then ticks every frame.
    Engine::Task<void> StartAsync(Engine::CancellationToken ct) override;
    void Dispose() override;

private:
    void Tick();
    void OnKeyCountChanged(int count);
    void ScheduleKeysFullNotification(int64_t missing, int64_t now);
    // Whole seconds from _lastTick to `now`, truncated toward zero (and saturated) to an int.
    int ElapsedSeconds(int64_t now) const;
    int KeyMaxCount() const;

    std::shared_ptr<BossChallengeKeyModel> _model;
    std::shared_ptr<SaveDataService> _saveDataService;
    MastersSource _masters;
    std::shared_ptr<const BossChallengeSettingsMaster> _settings;
    Engine::CompositeDisposable _disposables;
    int _intervalSeconds = 9999999;
    // False when the settings give no positive interval: keys are then neither regenerated nor announced.
    bool _regenerates = false;
    int _lastKeyCount = 0;
    // Local clock ticks.
    int64_t _lastTick = 0;
};
