/*
 * Turns a HUD button into a callback that runs one menu as a coroutine: pause both battle clocks,
 * show the menu, wait until it is no longer shown, resume the clocks. Bind has to run before a
 * button is pressed, since the models are used without a null check. This object also has to
 * outlive the callbacks and the open menu's coroutine, because both hold a plain pointer to it.
 */
#include "game/battle/BattleHudMenus.h"

#include <utility>

#include "engine/async/Async.h"
#include "game/battle/BattleRunSetup.h"
#include "game/battle/IBossChallengeMenu.h"
#include "game/battle_menus/LevelUpMenuModel.h"
#include "game/cards/CardBookModel.h"
#include "game/cards/ConfigModel.h"

void BattleHudMenus::Bind(std::shared_ptr<LevelUpMenuModel> levelUp, std::shared_ptr<CardBookModel> cardBook,
                          std::shared_ptr<IBossChallengeMenu> bossChallenge, std::shared_ptr<ConfigModel> config) {
    _levelUp = std::move(levelUp);
    _cardBook = std::move(cardBook);
    _bossChallenge = std::move(bossChallenge);
    _config = std::move(config);
}

BattleHudButtons BattleHudMenus::Buttons(bool returning, std::function<Engine::CancellationToken()> token) {
    // Kept as a function and called at the press, so a menu opened later runs on the token given
    // out then, not on one fetched while the buttons were made.
    _token = std::move(token);
    BattleHudButtons buttons;
    if (returning) {
        buttons.levelUp = Button(Menu::LevelUp);
        buttons.cardBook = Button(Menu::CardBook);
        buttons.bossChallenge = Button(Menu::BossChallenge);
    }
    buttons.config = Button(Menu::Config);
    return buttons;
}

std::function<void()> BattleHudMenus::Button(Menu menu) {
    return [this, menu] { OpenAsync(this, menu, _token()).Forget(); };
}

void BattleHudMenus::Show(Menu menu) {
    switch (menu) {
        case Menu::LevelUp:
            _levelUp->ShowMenu();
            break;
        case Menu::CardBook:
            _cardBook->Show();
            break;
        case Menu::BossChallenge:
            _bossChallenge->Show();
            break;
        case Menu::Config:
            _config->Show();
            break;
    }
}

bool BattleHudMenus::IsShown(Menu menu) const {
    switch (menu) {
        case Menu::LevelUp:
            return _levelUp->IsShown();
        case Menu::CardBook:
            return _cardBook->IsShown();
        case Menu::BossChallenge:
            return _bossChallenge->IsShown();
        case Menu::Config:
            return _config->IsShown();
    }
    return false;
}

Engine::Task<void> BattleHudMenus::OpenAsync(BattleHudMenus* self, Menu menu, Engine::CancellationToken ct) {
    BattleRunSetup::PauseBattleClocks(true);
    self->Show(menu);
    // A cancelled wait leaves the pauses to the scene's end, which resets every clock.
    auto closed = Engine::Async::WaitUntil([self, menu] { return !self->IsShown(menu); }, ct);
    co_await closed;
    // Takes back the one request made above, so the pause and this call must stay paired on the
    // path where the menu closes.
    BattleRunSetup::PauseBattleClocks(false);
}
