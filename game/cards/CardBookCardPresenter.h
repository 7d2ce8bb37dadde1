#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/reactive/Disposable.h"
#include "game/cards/CardBookCardFace.h"
#include "game/master/CardData.h"

class CardBookCardModel;
class CardBookCardView;
class CardDetailModel;
class CardViewModel;
class ICardViewFactory;
class SaveDataService;
struct CardBookCardInitParam;

// Shows one card of the selected category in its cell: its face (made once, then re-pointed at other cards),
// turned over while the card is not owned, and its experience on the gauge. Passes the enhancement's experience
// and rank-up requests to the face, and opens the card's detail when tapped.
class CardBookCardPresenter : public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::Ref<CardBookCardView>, CardBookCardModel, CardBookCardInitParam,
                                      ICardViewFactory, CardDetailModel, SaveDataService>;
    CardBookCardPresenter(Engine::Ref<CardBookCardView> view, std::shared_ptr<CardBookCardModel> model,
                          std::shared_ptr<CardBookCardInitParam> param,
                          std::shared_ptr<ICardViewFactory> cardViewFactory,
                          std::shared_ptr<CardDetailModel> cardDetail, std::shared_ptr<SaveDataService> saveData);
    ~CardBookCardPresenter() override { Dispose(); }
    CardBookCardPresenter(const CardBookCardPresenter&) = delete;
    CardBookCardPresenter& operator=(const CardBookCardPresenter&) = delete;

    CardBookCardInitState InitState() const { return _initState; }
    const std::shared_ptr<CardViewModel>& CardView() const { return _cardViewModel; }
    void Dispose() override;

private:
    void OnFaceChanged(CardBookCardFace face);
    void OnCardIdChanged(int cardId);
    Engine::Task<void> CreateCardViewAsync(CardData::Ptr card);
    void OnExpGained(int amount);
    void OnRankUpRequested();
    void OnCardClicked();
    bool IsOwned(int cardId) const;

    Engine::Ref<CardBookCardView> _view;
    std::shared_ptr<CardBookCardModel> _model;
    std::shared_ptr<CardBookCardInitParam> _param;
    std::shared_ptr<ICardViewFactory> _cardViewFactory;
    std::shared_ptr<CardDetailModel> _cardDetail;
    std::shared_ptr<SaveDataService> _saveData;
    Engine::CancellationTokenSource _cts;
    int _currentCardId = -1;
    CardBookCardInitState _initState = CardBookCardInitState::NotInitialized;
    std::shared_ptr<CardViewModel> _cardViewModel;
    bool _disposed = false;
};
