#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/reactive/Disposable.h"
#include "game/battle_shared/IMainCanvas.h"
#include "game/combat/DamageTextInitParam.h"
#include "game/combat/DamageTextModel.h"
#include "game/combat/DamageTextView.h"

// Puts a damage number under the damage-number anchor at the target, shifted by a small random offset (x -50..49,
// y 0..29 local units), and shows its value.
class DamageTextPresenter : public Engine::IDisposable {
public:
    using Dependencies =
        Engine::Deps<Engine::Ref<DamageTextView>, DamageTextModel, DamageTextInitParam, Engine::Ref<IMainCanvas>>;
    DamageTextPresenter(Engine::Ref<DamageTextView> view, std::shared_ptr<DamageTextModel> model,
                        std::shared_ptr<DamageTextInitParam> initParam, Engine::Ref<IMainCanvas> mainCanvas);

    void Dispose() override;

private:
    Engine::Ref<DamageTextView> _view;
    std::shared_ptr<DamageTextModel> _model;
    Engine::CancellationTokenSource _cts;
};
