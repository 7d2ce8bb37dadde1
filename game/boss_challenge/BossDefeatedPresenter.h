/*
 * Ties the defeated banner's model to its view; all behaviour comes from BannerPresenter, and the
 * constructor only moves both on to it.
 */
#pragma once

#include "engine/di/Deps.h"
#include "game/boss_challenge/BannerPresenter.h"
#include "game/boss_challenge/BossDefeatedModel.h"
#include "game/boss_challenge/BossDefeatedView.h"

class BossDefeatedPresenter : public BannerPresenter<BossDefeatedModel, BossDefeatedView> {
public:
    using Dependencies = Engine::Deps<Engine::Ref<BossDefeatedView>, BossDefeatedModel>;
    BossDefeatedPresenter(Engine::Ref<BossDefeatedView> view, std::shared_ptr<BossDefeatedModel> model)
        : BannerPresenter(std::move(view), std::move(model)) {}
};
