#pragma once

#include <memory>

#include "engine/di/Deps.h"
#include "engine/reactive/CompositeDisposable.h"
#include "game/app/SceneEntryPointBase.h"

class SaveDataService;
class PlayTimeCounter;

// Counts the player's total play time into the save data, on real time, from the application's start-up on.
class PlayTimeEntryPoint : public SceneEntryPointBase {
public:
    using Dependencies = Engine::Deps<SaveDataService, PlayTimeCounter>;
    PlayTimeEntryPoint(std::shared_ptr<SaveDataService> saveData, std::shared_ptr<PlayTimeCounter> counter);

    Engine::Task<void> StartAsync(Engine::CancellationToken cancellation) override;
    void Dispose() override { _disposables.Dispose(); }

private:
    static Engine::Task<void> RunAsync(PlayTimeEntryPoint* self, Engine::CancellationToken cancellation);

    std::shared_ptr<SaveDataService> _saveData;
    std::shared_ptr<PlayTimeCounter> _counter;
    Engine::CompositeDisposable _disposables;
};
