/*
 * Passes the money box interface through to one shared MoneyModel. It keeps no amount of its own,
 * so what the screens read and add is the same balance that the model's other holders see.
 */
#pragma once

#include <memory>

#include "engine/di/Deps.h"
#include "game/battle_menus/IMoneyBox.h"
#include "game/combat/MoneyModel.h"

// The battle's money as the level-up screens spend it.
class BattleMoneyBox : public IMoneyBox {
public:
    using Dependencies = Engine::Deps<MoneyModel>;
    explicit BattleMoneyBox(std::shared_ptr<MoneyModel> money) : _money(std::move(money)) {}

    const Engine::ReactiveProperty<int>& ValueProperty() const override { return _money->Value(); }
    const Engine::ReactiveProperty<int>& TotalProperty() const override { return _money->Total(); }
    int GetValue() const override { return _money->GetValue(); }
    void Add(int amount, bool notify) override { _money->Add(amount, notify); }

private:
    std::shared_ptr<MoneyModel> _money;
};
