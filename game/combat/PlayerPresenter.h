#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/di/Deps.h"
#include "engine/reactive/Disposable.h"
#include "game/combat/PlayerInitParam.h"
#include "game/combat/PlayerModel.h"
#include "game/combat/PlayerView.h"

// Binds the player model to its view: gauge, shield, animations, jumps and hurt reactions one way, hits on the
// body and the character's position the other.
class PlayerPresenter : public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::Ref<PlayerView>, PlayerModel, PlayerInitParam>;
    PlayerPresenter(Engine::Ref<PlayerView> view, std::shared_ptr<PlayerModel> model,
                    std::shared_ptr<PlayerInitParam> initParam);

    void Dispose() override;

private:
    std::shared_ptr<PlayerInitParam> _initParam;
    Engine::Ref<PlayerView> _view;
    std::shared_ptr<PlayerModel> _model;
    Engine::CancellationTokenSource _cts;
    Engine::Vector3 _lastPosition{};
    bool _positionRead = false;
};
