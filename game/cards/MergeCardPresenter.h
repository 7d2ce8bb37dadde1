#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/reactive/Disposable.h"
#include "game/master/CardData.h"
#include "game/services/DragEventKind.h"

class CardBookModel;
class CardViewModel;
class ICardViewFactory;
class MergeCardInitParam;
class MergeCardModel;
class MergeCardView;
class SaveDataService;

// Binds one merge card: its drag reports to its state, its state to the drag collider and the mask, the mark to
// the looping particle. A card dropped onto this one turns this one into the merged card; a card dropped onto
// another removes itself.
class MergeCardPresenter : public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::Ref<MergeCardView>, MergeCardModel, MergeCardInitParam, ICardViewFactory,
                                      SaveDataService, CardBookModel>;
    MergeCardPresenter(Engine::Ref<MergeCardView> view, std::shared_ptr<MergeCardModel> model,
                       std::shared_ptr<MergeCardInitParam> param, std::shared_ptr<ICardViewFactory> cardViewFactory,
                       std::shared_ptr<SaveDataService> saveDataService, std::shared_ptr<CardBookModel> cardBook);
    ~MergeCardPresenter() override;
    MergeCardPresenter(const MergeCardPresenter&) = delete;
    MergeCardPresenter& operator=(const MergeCardPresenter&) = delete;

    // What the card's drag object reports, with the card id it carries.
    void OnDragEvent(DragEventKind kind, int cardId);
    // None while a face is being made.
    const std::shared_ptr<CardViewModel>& CardView() const { return _cardViewModel; }
    void Dispose() override;

private:
    void Merge(int droppedCardId);
    Engine::Task<void> CreateCardViewAsync(CardData::Ptr card);

    Engine::Ref<MergeCardView> _view;
    std::shared_ptr<MergeCardModel> _model;
    std::shared_ptr<MergeCardInitParam> _param;
    std::shared_ptr<ICardViewFactory> _cardViewFactory;
    std::shared_ptr<SaveDataService> _saveDataService;
    std::shared_ptr<CardBookModel> _cardBook;
    Engine::CancellationTokenSource _cts;
    std::shared_ptr<CardViewModel> _cardViewModel;
    // Counts the faces asked for: only the last one asked for stays.
    int _faceRequests = 0;
    Engine::DisposablePtr _detailButtonSubscription;
    bool _disposed = false;
};
