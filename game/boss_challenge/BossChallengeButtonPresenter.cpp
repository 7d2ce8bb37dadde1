/*
 * Links the key count to the badge in two steps: the count sets the model's flag, and the flag
 * switches the badge.
 */
#include "game/boss_challenge/BossChallengeButtonPresenter.h"

#include "engine/reactive/AddTo.h"
#include "game/app/BossChallengeKeyModel.h"
#include "game/boss_challenge/BossChallengeButtonModel.h"
#include "game/boss_challenge/BossChallengeButtonView.h"

BossChallengeButtonPresenter::BossChallengeButtonPresenter(Engine::Ref<BossChallengeButtonView> view,
                                                           std::shared_ptr<BossChallengeButtonModel> model,
                                                           std::shared_ptr<BossChallengeKeyModel> keyModel)
    : _view(std::move(view)), _model(std::move(model)), _keyModel(std::move(keyModel)) {
    BossChallengeButtonView* v = _view.Get();
    if (!v || !_model) return;
    Engine::AddTo(_model->Notice.Subscribe([v](bool visible) { v->SetNoticeVisible(visible); }), v);
    if (!_keyModel) return;
    BossChallengeButtonModel* notice = _model.get();
    // With 2 keys the flag is true, with 0 it is false. The subscription is tied to the view, not
    // to this presenter.
    Engine::AddTo(_keyModel->KeyCount.Subscribe([notice](int count) { notice->Notice.SetValue(count > 0); }), v);
}

BossChallengeButtonPresenter::~BossChallengeButtonPresenter() {
    Dispose();
}

void BossChallengeButtonPresenter::Dispose() {
    // The destructor calls Dispose again after an explicit call; the second pass must not touch
    // the disposed token source.
    if (_disposed) return;
    _disposed = true;
    _cts.Cancel();
    _cts.Dispose();
    if (_model) _model->Dispose();
}
