/*
 * Places the number's object and then drives its text through the model: the constructor does the
 * whole job, and the value flows from init param to model to view.
 */
#include "game/combat/DamageTextPresenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/reactive/AddTo.h"

DamageTextPresenter::DamageTextPresenter(Engine::Ref<DamageTextView> view, std::shared_ptr<DamageTextModel> model,
                                         std::shared_ptr<DamageTextInitParam> initParam,
                                         Engine::Ref<ICombatCanvas> mainCanvas)
    : _view(std::move(view)), _model(std::move(model)) {
    DamageTextView* v = _view.Get();
    // Without a view nothing is placed, subscribed or set.
    if (!v) return;
    Engine::Transform* t = v->GetTransform();
    ICombatCanvas* canvas = mainCanvas.Get();
    // The parent comes first, because the local position read below is relative to it.
    t->SetParent(canvas ? canvas->GetLocator(CombatLocator::DamageText) : nullptr, false);
    t->SetPosition(initParam->Position());
    Engine::Vector3 local = t->LocalPosition();
    local.x += static_cast<float>(Engine::Random::Range(-50, 50));
    local.y += static_cast<float>(Engine::Random::Range(0, 30));
    t->SetLocalPosition(local);
    Engine::AddTo(_model->Value().Subscribe([this](const DamageValue& d) {
        if (DamageTextView* shown = _view.Get()) shown->SetDamageValue(static_cast<float>(d.Value), d.IsCritical);
    }),
                  v);
    // Set after subscribing, so that the change reaches the view through the callback above.
    _model->SetDamage(initParam->Damage(), initParam->IsCritical());
}

void DamageTextPresenter::Dispose() {
    _cts.Cancel();
    _cts.Dispose();
    _model->Dispose();
}
