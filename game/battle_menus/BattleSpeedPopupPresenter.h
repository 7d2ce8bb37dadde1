#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Disposable.h"
#include "game/battle_menus/BattleSpeedPopupModel.h"

class BattlePlayTimeCounter;
class BattleSpeedModel;
class BattleSpeedPopupView;
class PlayTimeCounter;
class SaveDataService;

// The speed-up offer: the battle's clocks stand still while it is open; claiming shows the rewarded ad and
// closes with Revived once the reward is granted, declining closes with NoThanks.
class BattleSpeedPopupPresenter : public Engine::IInitializable, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::Ref<BattleSpeedPopupView>, BattleSpeedPopupModel, SaveDataService,
                                      PlayTimeCounter, BattlePlayTimeCounter, BattleSpeedModel>;
    BattleSpeedPopupPresenter(Engine::Ref<BattleSpeedPopupView> view, std::shared_ptr<BattleSpeedPopupModel> model,
                              std::shared_ptr<SaveDataService> saveDataService,
                              std::shared_ptr<PlayTimeCounter> playTimeCounter,
                              std::shared_ptr<BattlePlayTimeCounter> battlePlayTimeCounter,
                              std::shared_ptr<BattleSpeedModel> battleSpeedModel);
    ~BattleSpeedPopupPresenter() override;
    BattleSpeedPopupPresenter(const BattleSpeedPopupPresenter&) = delete;
    BattleSpeedPopupPresenter& operator=(const BattleSpeedPopupPresenter&) = delete;

    void Initialize() override {}
    void Show();
    void Dispose() override;

private:
    void OnVisibilityChanged(BattleSpeedPopupVisibility visibility);
    void OnClaim();
    void Close(BattleSpeedPopupResult result);

    Engine::Ref<BattleSpeedPopupView> _view;
    std::shared_ptr<BattleSpeedPopupModel> _model;
    std::shared_ptr<SaveDataService> _saveDataService;
    std::shared_ptr<PlayTimeCounter> _playTimeCounter;
    std::shared_ptr<BattlePlayTimeCounter> _battlePlayTimeCounter;
    std::shared_ptr<BattleSpeedModel> _battleSpeedModel;
    Engine::CancellationTokenSource _cancellationTokenSource;
    Engine::CompositeDisposable _disposables;
    bool _disposed = false;
};
