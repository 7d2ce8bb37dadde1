/*
 * Turns changes of the model's visibility into opening and closing the view. Show goes through
 * OnShow, which asks the saved battle whether the tutorial has ended; OK sets the model back to
 * Hide, and that change closes the view through the same subscription.
 */
#include "game/cards/MergeTutorialPresenter.h"

#include "engine/core/Log.h"
#include "engine/reactive/AddTo.h"
#include "game/app/BattleSaveData.h"
#include "game/app/SaveDataService.h"
#include "game/cards/MergeTutorialModel.h"
#include "game/cards/MergeTutorialView.h"

MergeTutorialPresenter::MergeTutorialPresenter(Engine::Ref<MergeTutorialView> view,
                                               std::shared_ptr<MergeTutorialModel> model,
                                               std::shared_ptr<SaveDataService> saveDataService)
    : _view(std::move(view)), _model(std::move(model)), _saveDataService(std::move(saveDataService)) {
    MergeTutorialView* v = _view.Get();
    if (!v || !_model) {
        Engine::Log::Error("The merge tutorial is missing its view or model");
        return;
    }
    // Skip(1) drops the first value delivered, so only later ones reach the view.
    Engine::AddTo(_model->Visibility.Skip(1).Subscribe([this](const MergeTutorialVisibility& visibility) {
        if (visibility == MergeTutorialVisibility::Show) {
            OnShow();
        } else if (MergeTutorialView* alive = _view.Get()) {
            alive->Hide();
        }
    }),
                  v);
}

MergeTutorialPresenter::~MergeTutorialPresenter() {
    Dispose();
}

void MergeTutorialPresenter::OnShow() {
    const auto battle = _saveDataService ? _saveDataService->GetBattleSaveData() : nullptr;
    if (!battle) {
        Engine::Log::Error("The merge tutorial has no saved battle to read");
        return;
    }
    MergeTutorialView* view = _view.Get();
    if (battle->IsMergeTutorialEnd() || !view) return;
    // The view keeps this callback, so it holds the model weakly: OK neither prolongs the model's
    // life nor does anything once it is gone.
    std::weak_ptr<MergeTutorialModel> weak = _model;
    view->Show([weak] {
        if (auto model = weak.lock()) model->Visibility.SetValue(MergeTutorialVisibility::Hide);
    });
    // Recorded on opening, not on OK, so a later request in the same save stops at the check
    // above.
    battle->SetMergeTutorialEnd();
}

void MergeTutorialPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _cts.Cancel();
    _cts.Dispose();
    if (_model) _model->Dispose();
}
