/*
 * Applies the common counter box presenter to the card tokens; the base does the work, and this
 * class names the dependencies to inject.
 */
#pragma once

#include "engine/di/Deps.h"
#include "game/combat/CardTokenModel.h"
#include "game/combat/CounterBoxPresenter.h"

class CardTokenBoxPresenter : public CounterBoxPresenter<CardTokenModel> {
public:
    using Dependencies = Engine::Deps<Engine::Ref<MoneyBoxView>, CardTokenModel>;
    CardTokenBoxPresenter(Engine::Ref<MoneyBoxView> view, std::shared_ptr<CardTokenModel> model)
        : CounterBoxPresenter(std::move(view), std::move(model)) {}
};
