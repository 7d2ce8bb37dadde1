#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/reactive/AddTo.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "game/app/SaveDataService.h"
#include "game/battle_shared/CardLaneModel.h"
#include "game/cards/CardDetailModel.h"
#include "game/cards/CardView.h"
#include "game/cards/CardViewInitParam.h"
#include "game/cards/CardViewModel.h"

// Binds one card face to its model and to the card's card book entry (rank, experience, rank-ups), and opens
// the card detail from the face's detail button. Lives as long as the face's object.
class CardViewPresenter : public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::Ref<CardView>, CardViewModel, CardViewInitParam, CardDetailModel,
                                      CardLaneModel, SaveDataService>;
    CardViewPresenter(Engine::Ref<CardView> view, std::shared_ptr<CardViewModel> model,
                      std::shared_ptr<CardViewInitParam> initParam, std::shared_ptr<CardDetailModel> cardDetail,
                      std::shared_ptr<CardLaneModel> lane, std::shared_ptr<SaveDataService> saveData);

    void Dispose() override;

private:
    // The view's setter hears every value of `property` while the view lives.
    template <class T>
    void BindToView(const Engine::ReactiveProperty<T>& property, void (CardView::*setter)(T)) {
        Engine::AddTo(property.Subscribe([this, setter](const T& value) {
            if (_view) (_view.Get()->*setter)(value);
        }),
                      _view.Get());
    }
    void OnCardIdChanged(int cardId);
    void RefreshFromCardBook(int cardId);
    void OnRankUp(int newRank);
    void OnExperienceChanged(int experience);
    void OnDetailButtonClicked();
    // The card's entry, or none (logged: the card book has an entry for every catalogue card).
    std::shared_ptr<CardBookEntry> FindEntry(int cardId, const char* operation) const;
    static int ExpToRank(int rank);

    Engine::Ref<CardView> _view;
    std::shared_ptr<CardViewModel> _model;
    std::shared_ptr<CardViewInitParam> _initParam;
    std::shared_ptr<CardDetailModel> _cardDetail;
    std::shared_ptr<CardLaneModel> _lane;
    std::shared_ptr<SaveDataService> _saveData;
    Engine::CancellationTokenSource _cancellation;
    CardData::Ptr _card;
    bool _disposed = false;
};
