#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/Disposable.h"
#include "game/battle/AutoRevivePopupModel.h"

class AutoRevivePopupView;
class PlayerModel;
class RewardedOfferAd;

// The revive offer: the view follows the model's visibility; claiming shows the rewarded ad and answers Revived
// once the reward is granted (without a ready ad the offer stays open), declining answers NoThanks.
class AutoRevivePopupPresenter : public Engine::IInitializable, public Engine::IDisposable {
public:
    using Dependencies =
        Engine::Deps<Engine::Ref<AutoRevivePopupView>, AutoRevivePopupModel, RewardedOfferAd, PlayerModel>;
    AutoRevivePopupPresenter(Engine::Ref<AutoRevivePopupView> view, std::shared_ptr<AutoRevivePopupModel> model,
                             std::shared_ptr<RewardedOfferAd> ad, std::shared_ptr<PlayerModel> playerModel);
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
    std::shared_ptr<RewardedOfferAd> _ad;
    std::shared_ptr<PlayerModel> _playerModel;
    bool _disposed = false;
};
