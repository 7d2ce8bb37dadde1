/*
 * Connects the model a popup drives with a view that exists from the start and a card face that
 * comes later from an asynchronous factory call. Constructing the presenter is enough to start it,
 * since the constructor does all the binding. Dispose ends the pending load and the model
 * together.
 */
#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/reactive/Disposable.h"
#include "game/cards/SelectCardState.h"
#include "game/master/CardData.h"

class BattlePlayTimeCounter;
class CardViewModel;
class ICardViewFactory;
class PlayTimeCounter;
class SaveDataService;
class SelectCardInitParam;
class SelectCardModel;
class SelectCardView;

// Binds one selectable card: its state to the view's sounds and the face's focus and keep mark, its flags to
// the card face, a tap to the selection and the unlock button to a rewarded ad.
class SelectCardPresenter : public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::Ref<SelectCardView>, SelectCardModel, SelectCardInitParam,
                                      ICardViewFactory, SaveDataService, PlayTimeCounter, BattlePlayTimeCounter>;
    SelectCardPresenter(Engine::Ref<SelectCardView> view, std::shared_ptr<SelectCardModel> model,
                        std::shared_ptr<SelectCardInitParam> param, std::shared_ptr<ICardViewFactory> cardViewFactory,
                        std::shared_ptr<SaveDataService> saveDataService,
                        std::shared_ptr<PlayTimeCounter> playTimeCounter,
                        std::shared_ptr<BattlePlayTimeCounter> battlePlayTimeCounter);
    ~SelectCardPresenter() override;
    SelectCardPresenter(const SelectCardPresenter&) = delete;
    SelectCardPresenter& operator=(const SelectCardPresenter&) = delete;

    // Null until the first face has loaded; while a replacement loads it still gives the old
    // face's model.
    const std::shared_ptr<CardViewModel>& CardView() const { return _cardViewModel; }
    void Dispose() override;

private:
    void OnStateChanged(SelectCardState state);
    void OnClicked();
    void OnUnlockClicked();
    // Started by the constructor for the first card and again whenever CardId changes to a card
    // the catalogue knows.
    Engine::Task<void> CreateCardViewAsync(CardData::Ptr card);

    // Looked up again at each use, because the view's object can be destroyed while the presenter
    // still exists.
    Engine::Ref<SelectCardView> _view;
    std::shared_ptr<SelectCardModel> _model;
    std::shared_ptr<SelectCardInitParam> _param;
    std::shared_ptr<ICardViewFactory> _cardViewFactory;
    std::shared_ptr<SaveDataService> _saveDataService;
    std::shared_ptr<PlayTimeCounter> _playTimeCounter;
    std::shared_ptr<BattlePlayTimeCounter> _battlePlayTimeCounter;
    Engine::CancellationTokenSource _cts;
    std::shared_ptr<CardViewModel> _cardViewModel;
    // Set by the first Dispose; later calls, taps and unlock requests return at once.
    bool _disposed = false;
};
