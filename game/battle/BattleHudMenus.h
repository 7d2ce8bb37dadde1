#pragma once

#include <functional>
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "game/battle/IBattleMode.h"

class CardBookModel;
class ConfigModel;
class IBossChallengeMenu;
class LevelUpMenuModel;

// The stage battle's HUD menus: a button opens its menu, and both battle clocks stand still while it is open.
class BattleHudMenus {
public:
    void Bind(std::shared_ptr<LevelUpMenuModel> levelUp, std::shared_ptr<CardBookModel> cardBook,
              std::shared_ptr<IBossChallengeMenu> bossChallenge, std::shared_ptr<ConfigModel> config);
    // The buttons, each opening its menu until `token` is cancelled; the level-up, card book and boss challenge
    // menus only for a returning player.
    BattleHudButtons Buttons(bool returning, std::function<Engine::CancellationToken()> token);

private:
    enum class Menu { LevelUp, CardBook, BossChallenge, Config };
    std::function<void()> Button(Menu menu);
    static Engine::Task<void> OpenAsync(BattleHudMenus* self, Menu menu, Engine::CancellationToken ct);
    void Show(Menu menu);
    bool IsShown(Menu menu) const;

    std::shared_ptr<LevelUpMenuModel> _levelUp;
    std::shared_ptr<CardBookModel> _cardBook;
    std::shared_ptr<IBossChallengeMenu> _bossChallenge;
    std::shared_ptr<ConfigModel> _config;
    std::function<Engine::CancellationToken()> _token;
};
