#pragma once

#include <memory>

#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/Disposable.h"

class CardPickupPresenter;
class TogglePresenter;

// Brings the card pickup's presenter and its detail switch's to life when the scope is built.
class CardPickupEntryPoint : public Engine::IStartable, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<CardPickupPresenter, TogglePresenter>;
    CardPickupEntryPoint(std::shared_ptr<CardPickupPresenter> presenter, std::shared_ptr<TogglePresenter> toggle)
        : _presenter(std::move(presenter)), _toggle(std::move(toggle)) {}

    void Start() override {}
    void Dispose() override {}

private:
    std::shared_ptr<CardPickupPresenter> _presenter;
    std::shared_ptr<TogglePresenter> _toggle;
};
