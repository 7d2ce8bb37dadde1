/*
 * Declares the link between a tab's view and its model. The constructor does all the binding, so
 * an instance only has to stay alive and be disposed once.
 */
#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/reactive/Disposable.h"

class CardBookTabModel;
class CardBookTabView;
struct CardBookTabInitParam;

// Places one tab, passes its taps to the model and tints it while it is selected.
class CardBookTabPresenter : public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::Ref<CardBookTabView>, CardBookTabModel, CardBookTabInitParam>;
    CardBookTabPresenter(Engine::Ref<CardBookTabView> view, std::shared_ptr<CardBookTabModel> model,
                         std::shared_ptr<CardBookTabInitParam> param);
    ~CardBookTabPresenter() override { Dispose(); }
    // A copy would share the model, and the first of the two to be destroyed would dispose it
    // under the other.
    CardBookTabPresenter(const CardBookTabPresenter&) = delete;
    CardBookTabPresenter& operator=(const CardBookTabPresenter&) = delete;

    void Dispose() override;

private:
    Engine::Ref<CardBookTabView> _view;
    std::shared_ptr<CardBookTabModel> _model;
    std::shared_ptr<CardBookTabInitParam> _param;
    Engine::CancellationTokenSource _cts;
    // Set by the first Dispose, which makes the destructor's call harmless.
    bool _disposed = false;
};
