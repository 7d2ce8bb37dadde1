#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/reactive/Disposable.h"

class CardViewModel;
class ICardViewFactory;
class ReadCardModel;
class ReadCardView;
struct ReadCardInitParam;

// Puts one deck card in its cell with its card face, keeps the cell at the card's place in the sort order and
// passes the detail switch to the face.
class ReadCardPresenter : public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::Ref<ReadCardView>, ReadCardModel, ReadCardInitParam, ICardViewFactory>;
    ReadCardPresenter(Engine::Ref<ReadCardView> view, std::shared_ptr<ReadCardModel> model,
                      std::shared_ptr<ReadCardInitParam> param, std::shared_ptr<ICardViewFactory> cardViewFactory);
    ~ReadCardPresenter() override;
    ReadCardPresenter(const ReadCardPresenter&) = delete;
    ReadCardPresenter& operator=(const ReadCardPresenter&) = delete;

    const std::shared_ptr<CardViewModel>& CardView() const { return _cardViewModel; }
    void Dispose() override;

private:
    Engine::Task<void> CreateCardViewAsync();

    Engine::Ref<ReadCardView> _view;
    std::shared_ptr<ReadCardModel> _model;
    std::shared_ptr<ReadCardInitParam> _param;
    std::shared_ptr<ICardViewFactory> _cardViewFactory;
    Engine::CancellationTokenSource _cts;
    std::shared_ptr<CardViewModel> _cardViewModel;
    bool _disposed = false;
};
