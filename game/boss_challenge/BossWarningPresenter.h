/*
 * Binds the shared banner presenter to the boss warning's model and view. Dependencies follows the
 * constructor's argument order, naming the model by its bare type though it arrives as a
 * shared_ptr.
 */
#pragma once

#include "engine/di/Deps.h"
#include "game/boss_challenge/BannerPresenter.h"
#include "game/boss_challenge/BossWarningModel.h"
#include "game/boss_challenge/BossWarningView.h"

class BossWarningPresenter : public BannerPresenter<BossWarningModel, BossWarningView> {
public:
    using Dependencies = Engine::Deps<Engine::Ref<BossWarningView>, BossWarningModel>;
    BossWarningPresenter(Engine::Ref<BossWarningView> view, std::shared_ptr<BossWarningModel> model)
        : BannerPresenter(std::move(view), std::move(model)) {}
};
