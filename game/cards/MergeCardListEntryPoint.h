/*
 * Holds three presenters and does no work of its own: Start and Dispose are empty, because the
 * constructor arguments alone make the container build the presenters.
 */
#pragma once

#include <memory>

#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/Disposable.h"

class MergeCardListPresenter;
class SortButtonPresenter;
class TogglePresenter;

// Takes the merge list's three presenters so that building the scope makes them.
class MergeCardListEntryPoint : public Engine::IStartable, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<MergeCardListPresenter, SortButtonPresenter, TogglePresenter>;
    MergeCardListEntryPoint(std::shared_ptr<MergeCardListPresenter> list, std::shared_ptr<SortButtonPresenter> sort,
                            std::shared_ptr<TogglePresenter> toggle)
        : _list(std::move(list)), _sort(std::move(sort)), _toggle(std::move(toggle)) {}

    // Nothing is left to start, as MergeCardListPresenter subscribes to its models in its own
    // constructor.
    void Start() override {}
    void Dispose() override {}

private:
    // Shared ownership keeps the presenters alive at least as long as this entry point.
    std::shared_ptr<MergeCardListPresenter> _list;
    std::shared_ptr<SortButtonPresenter> _sort;
    std::shared_ptr<TogglePresenter> _toggle;
};
