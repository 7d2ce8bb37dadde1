#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Disposable.h"

class SortButtonView;
class SortOrderModel;

// A click flips the list's sort order; the button's sprite follows the order from the start.
class SortButtonPresenter : public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::Ref<SortButtonView>, SortOrderModel>;
    SortButtonPresenter(Engine::Ref<SortButtonView> view, std::shared_ptr<SortOrderModel> model);
    ~SortButtonPresenter() override;
    SortButtonPresenter(const SortButtonPresenter&) = delete;
    SortButtonPresenter& operator=(const SortButtonPresenter&) = delete;

    // The order belongs to the list's scope: it ends here.
    void Dispose() override;

private:
    Engine::Ref<SortButtonView> _view;
    std::shared_ptr<SortOrderModel> _model;
    bool _disposed = false;
};
