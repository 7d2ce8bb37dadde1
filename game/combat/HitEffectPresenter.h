#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/reactive/Disposable.h"
#include "game/combat/HitEffectInitParam.h"
#include "game/combat/HitEffectModel.h"
#include "game/combat/HitEffectView.h"

// Places a hit effect at its contact point under its anchor (at local z 0) and plays it.
class HitEffectPresenter : public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::Ref<HitEffectView>, HitEffectModel, HitEffectInitParam>;
    HitEffectPresenter(Engine::Ref<HitEffectView> view, std::shared_ptr<HitEffectModel> model,
                       std::shared_ptr<HitEffectInitParam> initParam);

    void Dispose() override;

private:
    Engine::Ref<HitEffectView> _view;
    std::shared_ptr<HitEffectModel> _model;
    std::shared_ptr<HitEffectInitParam> _initParam;
    Engine::CancellationTokenSource _cts;
};
