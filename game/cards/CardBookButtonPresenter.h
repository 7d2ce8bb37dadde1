/*
 * Declares a presenter whose constructor does all the wiring. The view is held by a Ref that can
 * read as null, the two models by shared pointers, and Dependencies names the same three in the
 * constructor's order.
 */
#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/Disposable.h"

class CardBookButtonModel;
class CardBookButtonView;
class CardBookModel;

// Shows the HUD card book button's badge while the card book's notice is on, open or not.
class CardBookButtonPresenter : public Engine::IInitializable, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::Ref<CardBookButtonView>, CardBookButtonModel, CardBookModel>;
    CardBookButtonPresenter(Engine::Ref<CardBookButtonView> view, std::shared_ptr<CardBookButtonModel> model,
                            std::shared_ptr<CardBookModel> cardBook);
    ~CardBookButtonPresenter() override { Dispose(); }
    CardBookButtonPresenter(const CardBookButtonPresenter&) = delete;
    CardBookButtonPresenter& operator=(const CardBookButtonPresenter&) = delete;

    // Nothing is left to start: the constructor has already subscribed.
    void Initialize() override {}
    void Dispose() override;

private:
    Engine::Ref<CardBookButtonView> _view;
    std::shared_ptr<CardBookButtonModel> _model;
    std::shared_ptr<CardBookModel> _cardBook;
    Engine::CancellationTokenSource _cts;
    // Set by the first Dispose, so the destructor's later call returns at once.
    bool _disposed = false;
};
