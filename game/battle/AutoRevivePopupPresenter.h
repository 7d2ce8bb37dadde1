#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/Disposable.h"
#include "game/battle/AutoRevivePopupModel.h"

class AutoRevivePopupView;
class BattlePlayTimeCounter;
class PlayerModel;
class PlayTimeCounter;
class SaveDataService;

// The revive offer: the view follows the model's visibility; claiming shows the rewarded ad and answers Revived
// once the reward is granted (without a ready ad the offer stays open), declining answers NoThanks.
class AutoRevivePopupPresenter : public Engine::IInitializable, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::Ref<AutoRevivePopupView>, AutoRevivePopupModel, SaveDataService,
                                      PlayTimeCounter, BattlePlayTimeCounter, PlayerModel>;
    AutoRevivePopupPresenter(Engine::Ref<AutoRevivePopupView> view, std::shared_ptr<AutoRevivePopupModel> model,
                             std::shared_ptr<SaveDataService> saveDataService,
                             std::shared_ptr<PlayTimeCounter> playTimeCounter,
                             std::shared_ptr<BattlePlayTimeCounter> battlePlayTimeCounter,
                             std::shared_ptr<PlayerModel> playerModel);
    ~AutoRevivePopupPresenter() override;
    AutoRevivePopupPresenter(const AutoRevivePopupPresenter&) = delete;
    AutoRevivePopupPresenter& operator=(const AutoRevivePopupPresenter&) = delete;

    void Initialize() override {}
    void Dispose() override;

private:
    void OnVisibilityChanged(AutoRevivePopupVisibility visibility);
    void OnAdButtonClicked();
    void Answer(AutoReviveResult result);

    Engine::Ref<AutoRevivePopupView> _view;
    std::shared_ptr<AutoRevivePopupModel> _model;
    std::shared_ptr<SaveDataService> _saveDataService;
    std::shared_ptr<PlayTimeCounter> _playTimeCounter;
    std::shared_ptr<BattlePlayTimeCounter> _battlePlayTimeCounter;
    std::shared_ptr<PlayerModel> _playerModel;
    Engine::CancellationTokenSource _cancellationTokenSource;
    bool _disposed = false;
};
