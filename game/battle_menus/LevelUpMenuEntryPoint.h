#pragma once

#include <memory>

#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "game/battle_menus/LevelUpMenuBuyPresenter.h"
#include "game/battle_menus/LevelUpMenuPresenter.h"

// Takes both presenters of the level-up menu, so that they come up when the menu's scope is built.
class LevelUpMenuEntryPoint : public Engine::IStartable, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<LevelUpMenuPresenter, LevelUpMenuBuyPresenter>;
    LevelUpMenuEntryPoint(std::shared_ptr<LevelUpMenuPresenter> menu, std::shared_ptr<LevelUpMenuBuyPresenter> buy)
        : _menu(std::move(menu)), _buy(std::move(buy)) {}

    void Start() override {}
    void Dispose() override {}

private:
    std::shared_ptr<LevelUpMenuPresenter> _menu;
    std::shared_ptr<LevelUpMenuBuyPresenter> _buy;
};
