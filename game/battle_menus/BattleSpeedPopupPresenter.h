#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Disposable.h"
#include "game/battle_menus/BattleSpeedPopupModel.h"

class BattleSpeedModel;
class BattleSpeedPopupView;
class RewardedOfferAd;

// The speed-up offer: the battle's clocks stand still while it is open; claiming shows the rewarded ad and
// closes with Revived once the reward is granted, declining closes with NoThanks.
class BattleSpeedPopupPresenter : public Engine::IInitializable, public Engine::IDisposable {
public:
    using Dependencies =
        Engine::Deps<Engine::Ref<BattleSpeedPopupView>, BattleSpeedPopupModel, RewardedOfferAd, BattleSpeedModel>;
    BattleSpeedPopupPresenter(Engine::Ref<BattleSpeedPopupView> view, std::shared_ptr<BattleSpeedPopupModel> model,
                              std::shared_ptr<RewardedOfferAd> ad, std::shared_ptr<BattleSpeedModel> battleSpeedModel);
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
    std::shared_ptr<RewardedOfferAd> _ad;
    std::shared_ptr<BattleSpeedModel> _battleSpeedModel;
    Engine::CompositeDisposable _disposables;
    bool _disposed = false;
};
