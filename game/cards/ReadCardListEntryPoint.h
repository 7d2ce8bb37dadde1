/*
 * Exists for its constructor arguments: to make this entry point the container must first make the
 * three presenters, and the members then share their ownership.
 */
#pragma once

#include <memory>

#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/Disposable.h"

class ReadCardListPresenter;
class SortButtonPresenter;
class TogglePresenter;

// Takes the deck list's three presenters so that building the scope makes them.
class ReadCardListEntryPoint : public Engine::IStartable, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<ReadCardListPresenter, SortButtonPresenter, TogglePresenter>;
    ReadCardListEntryPoint(std::shared_ptr<ReadCardListPresenter> list, std::shared_ptr<SortButtonPresenter> sort,
                           std::shared_ptr<TogglePresenter> toggle)
        : _list(std::move(list)), _sort(std::move(sort)), _toggle(std::move(toggle)) {}

    // Nothing is left to start or dispose here: ReadCardListPresenter, for one, subscribes in its
    // constructor and cleans up in its own Dispose.
    void Start() override {}
    void Dispose() override {}

private:
    std::shared_ptr<ReadCardListPresenter> _list;
    std::shared_ptr<SortButtonPresenter> _sort;
    std::shared_ptr<TogglePresenter> _toggle;
};
