/*
 * Ties the generic counter box presenter to the money model, adding only its dependency list and a
 * constructor that forwards both parts.
 */
#pragma once

#include "engine/di/Deps.h"
#include "game/combat/CounterBoxPresenter.h"
#include "game/combat/MoneyModel.h"

class MoneyBoxPresenter : public CounterBoxPresenter<MoneyModel> {
public:
    using Dependencies = Engine::Deps<Engine::Ref<MoneyBoxView>, MoneyModel>;
    MoneyBoxPresenter(Engine::Ref<MoneyBoxView> view, std::shared_ptr<MoneyModel> model)
        : CounterBoxPresenter(std::move(view), std::move(model)) {}
};
