/*
 * Declares the presenter between the key count and the badge; its constructor does all the wiring,
 * so Initialize has nothing left to do.
 */
#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/Disposable.h"

class BossChallengeButtonModel;
class BossChallengeButtonView;
class BossChallengeKeyModel;

// The button's badge follows the keys: shown while at least one is held, paused battle or not.
class BossChallengeButtonPresenter : public Engine::IInitializable, public Engine::IDisposable {
public:
    using Dependencies =
        Engine::Deps<Engine::Ref<BossChallengeButtonView>, BossChallengeButtonModel, BossChallengeKeyModel>;
    // The parameters follow the order of Dependencies, with the view as a Ref and both models as
    // shared pointers, so change the two together.
    BossChallengeButtonPresenter(Engine::Ref<BossChallengeButtonView> view,
                                 std::shared_ptr<BossChallengeButtonModel> model,
                                 std::shared_ptr<BossChallengeKeyModel> keyModel);
    ~BossChallengeButtonPresenter() override;
    BossChallengeButtonPresenter(const BossChallengeButtonPresenter&) = delete;
    BossChallengeButtonPresenter& operator=(const BossChallengeButtonPresenter&) = delete;

    void Initialize() override {}
    void Dispose() override;

private:
    Engine::Ref<BossChallengeButtonView> _view;
    std::shared_ptr<BossChallengeButtonModel> _model;
    // Shared with the rest of the game, so Dispose leaves it alone and shuts down only the
    // button's own model.
    std::shared_ptr<BossChallengeKeyModel> _keyModel;
    Engine::CancellationTokenSource _cts;
    bool _disposed = false;
};
