#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/CompositeDisposable.h"

class SaveDataService;

// Tells the player when a save point did not keep the progress: the notice comes with the first failure and its
// reason, stays away while the following saves fail too, and goes once a save succeeds, so that the next failure
// shows it again. The save service itself goes on trying at every save point.
class SavingFailureNotice : public Engine::IInitializable, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<SaveDataService>;
    explicit SavingFailureNotice(std::shared_ptr<SaveDataService> saveData);
    SavingFailureNotice(const SavingFailureNotice&) = delete;
    SavingFailureNotice& operator=(const SavingFailureNotice&) = delete;

    void Initialize() override;
    void Dispose() override { _disposables.Dispose(); }

    // The notice on screen now, if any.
    Engine::GameObject* Shown() const { return _notice.Get(); }

private:
    void OnFailed(const std::string& reason);
    void OnSaved();

    std::shared_ptr<SaveDataService> _saveData;
    // A failure has been told and no save has succeeded since.
    bool _told = false;
    Engine::Ref<Engine::GameObject> _notice;
    Engine::CompositeDisposable _disposables;
};
