#include "game/cards/ConfigPresenter.h"

#include "engine/reactive/AddTo.h"
#include "game/app/ConfigSaveData.h"
#include "game/app/SaveDataService.h"
#include "game/cards/ConfigView.h"

ConfigPresenter::ConfigPresenter(Engine::Ref<ConfigView> view, std::shared_ptr<ConfigModel> model,
                                 std::shared_ptr<SaveDataService> saveDataService)
    : _view(std::move(view)), _model(std::move(model)), _saveDataService(std::move(saveDataService)) {
    ConfigView* v = _view.Get();
    if (!v || !_model) return;
    Engine::Ref<ConfigView> ref = _view;
    _disposables.Add(Engine::AddTo(_model->Visibility.Subscribe([ref](const ConfigVisibility& visibility) {
        ConfigView* view = ref.Get();
        if (!view) return;
        if (visibility == ConfigVisibility::Show)
            view->Show();
        else
            view->Hide();
    }),
                                   v));
    const auto config = _saveDataService ? _saveDataService->GetConfigSaveData() : nullptr;
    v->Setup([this](SoundKind kind, float value) { OnVolumeCommitted(kind, value); }, [this] { Close(); },
             config ? config->BgmVolume() : 1.0f, config ? config->SeVolume() : 1.0f);
}

ConfigPresenter::~ConfigPresenter() {
    Dispose();
}

void ConfigPresenter::OnVolumeCommitted(SoundKind kind, float value) {
    if (_disposed) return;
    const auto config = _saveDataService ? _saveDataService->GetConfigSaveData() : nullptr;
    if (!config) return;
    if (kind == SoundKind::BGM)
        config->SetBgmVolume(value);
    else if (kind == SoundKind::SE)
        config->SetSeVolume(value);
}

void ConfigPresenter::Close() {
    if (_disposed) return;
    _model->Visibility.SetValue(ConfigVisibility::Hide);
    // Our choice: closing writes the document. Left in memory, a volume set between two saves would be lost when
    // the game is closed before the next wave's save, and a player who only came to mute the music would find it
    // loud again.
    if (_saveDataService) _saveDataService->SaveSaveData();
}

void ConfigPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _cancellationTokenSource.Cancel();
    _cancellationTokenSource.Dispose();
    _disposables.Dispose();
    if (_model) _model->Dispose();
}
