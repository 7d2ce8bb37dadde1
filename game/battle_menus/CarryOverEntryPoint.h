/*
 * Ties the lifetime of the carry-over window's presenters to a container entry point, which asks
 * for them in its constructor and does no work of its own afterwards.
 */
#pragma once

#include <memory>

#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/Disposable.h"

class CarryOverPresenter;
class SortButtonPresenter;
class TogglePresenter;

// Takes the carry-over window's three presenters so that building the scope makes them.
class CarryOverEntryPoint : public Engine::IStartable, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<CarryOverPresenter, SortButtonPresenter, TogglePresenter>;
    CarryOverEntryPoint(std::shared_ptr<CarryOverPresenter> carryOver, std::shared_ptr<SortButtonPresenter> sort,
                        std::shared_ptr<TogglePresenter> toggle)
        : _carryOver(std::move(carryOver)), _sort(std::move(sort)), _toggle(std::move(toggle)) {}

    void Start() override {}
    void Dispose() override {}

private:
    // Shared ownership keeps the presenters alive at least as long as this object, though it calls
    // nothing on them.
    std::shared_ptr<CarryOverPresenter> _carryOver;
    std::shared_ptr<SortButtonPresenter> _sort;
    std::shared_ptr<TogglePresenter> _toggle;
};
