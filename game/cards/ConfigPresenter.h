#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Disposable.h"
#include "game/cards/ConfigModel.h"
#include "game/services/SoundKind.h"

class ConfigView;
class SaveDataService;

// The settings popup: opens and closes with the model; a volume step the player settles on goes into the saved
// settings, which are written when the popup closes, so a scene load right after cannot lose them.
class ConfigPresenter : public Engine::IInitializable, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::Ref<ConfigView>, ConfigModel, SaveDataService>;
    ConfigPresenter(Engine::Ref<ConfigView> view, std::shared_ptr<ConfigModel> model,
                    std::shared_ptr<SaveDataService> saveDataService);
    ~ConfigPresenter() override;
    ConfigPresenter(const ConfigPresenter&) = delete;
    ConfigPresenter& operator=(const ConfigPresenter&) = delete;

    void Initialize() override {}
    void Dispose() override;

private:
    void OnVolumeCommitted(SoundKind kind, float value);
    void Close();

    Engine::Ref<ConfigView> _view;
    std::shared_ptr<ConfigModel> _model;
    std::shared_ptr<SaveDataService> _saveDataService;
    Engine::CancellationTokenSource _cancellationTokenSource;
    Engine::CompositeDisposable _disposables;
    bool _disposed = false;
};
