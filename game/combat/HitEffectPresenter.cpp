/*
 * Does its work in the constructor, which attaches the view to its anchor, moves it and starts it;
 * disposal only cancels and releases the token source.
 */
#include "game/combat/HitEffectPresenter.h"

#include "engine/core/GameObject.h"
#include "game/services/LocalPositionUtility.h"

HitEffectPresenter::HitEffectPresenter(Engine::Ref<HitEffectView> view, std::shared_ptr<HitEffectModel> model,
                                       std::shared_ptr<HitEffectInitParam> initParam)
    : _view(std::move(view)), _model(std::move(model)), _initParam(std::move(initParam)) {
    HitEffectView* v = _view.Get();
    if (!v) return;
    Engine::Transform* t = v->GetTransform();
    t->SetParent(_initParam->Parent(), false);
    t->SetPosition(_initParam->Position());
    // Comes after SetPosition, which writes z as well and would otherwise undo the zero.
    LocalPositionUtility::SetLocalZ(*t, 0.0f);
    v->Play(_initParam->HitSoundId());
}

void HitEffectPresenter::Dispose() {
    _cts.Cancel();
    _cts.Dispose();
}
