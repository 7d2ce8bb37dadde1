#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/Disposable.h"

class MergeTutorialModel;
class MergeTutorialView;
class SaveDataService;

// Opens the merge explanation the first time it is asked for in a save, and records that at once; OK closes it.
// The record reaches storage with the next save of the document.
class MergeTutorialPresenter : public Engine::IInitializable, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::Ref<MergeTutorialView>, MergeTutorialModel, SaveDataService>;
    MergeTutorialPresenter(Engine::Ref<MergeTutorialView> view, std::shared_ptr<MergeTutorialModel> model,
                           std::shared_ptr<SaveDataService> saveDataService);
    ~MergeTutorialPresenter() override;
    MergeTutorialPresenter(const MergeTutorialPresenter&) = delete;
    MergeTutorialPresenter& operator=(const MergeTutorialPresenter&) = delete;

    void Initialize() override {}
    void Dispose() override;

private:
    void OnShow();

    Engine::Ref<MergeTutorialView> _view;
    std::shared_ptr<MergeTutorialModel> _model;
    std::shared_ptr<SaveDataService> _saveDataService;
    Engine::CancellationTokenSource _cts;
    bool _disposed = false;
};
