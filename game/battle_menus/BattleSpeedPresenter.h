#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Disposable.h"
#include "game/battle_menus/IBattleSpeedView.h"

class BattleSpeedModel;
class SaveDataService;

// Shows the battle speed on its button and makes it the game's base speed; a tap moves to the next step and
// keeps it in the saved battle (written at the battle's next save).
class BattleSpeedPresenter : public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::Ref<IBattleSpeedView>, BattleSpeedModel, SaveDataService>;
    BattleSpeedPresenter(Engine::Ref<IBattleSpeedView> view, std::shared_ptr<BattleSpeedModel> model,
                         std::shared_ptr<SaveDataService> saveDataService);
    ~BattleSpeedPresenter() override;
    BattleSpeedPresenter(const BattleSpeedPresenter&) = delete;
    BattleSpeedPresenter& operator=(const BattleSpeedPresenter&) = delete;

    void Dispose() override;

private:
    void OnSpeedChanged(float speed);
    void OnClicked();

    Engine::Ref<IBattleSpeedView> _view;
    std::shared_ptr<BattleSpeedModel> _model;
    std::shared_ptr<SaveDataService> _saveDataService;
    Engine::CompositeDisposable _disposables;
    bool _disposed = false;
};
