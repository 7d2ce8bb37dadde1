#pragma once

#include <memory>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/di/Deps.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Disposable.h"
#include "game/app/SaveDataService.h"
#include "engine/core/Ref.h"
#include "game/battle/BattleCardInitParam.h"
#include "game/battle/BattleCardModel.h"
#include "game/battle/BattlePhaseModel.h"
#include "game/battle/CardLaneModel.h"
#include "game/battle/IBattleCardFactory.h"
#include "game/battle/IBattleDeckController.h"
#include "game/battle/IMainCanvas.h"
#include "game/cards/CardBookModel.h"
#include "game/cards/ReadCardListModel.h"
#include "game/master/CardData.h"

// The battle's deck: an ordered list of battle cards. The pile is the list's prefix: positions 0 to
// InDeckCount - 1 wait in the deck, and the top of the pile (the next to leave) is the last of them, so a cycle
// plays the list from its end down to position 0.
class BattleDeckController : public IBattleDeckController, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::Ref<IMainCanvas>, IBattleCardFactory, CardLaneModel, SaveDataService,
                                      BattlePhaseModel, ReadCardListModel, CardBookModel>;
    BattleDeckController(Engine::Ref<IMainCanvas> canvas, std::shared_ptr<IBattleCardFactory> cardFactory,
                         std::shared_ptr<CardLaneModel> lane, std::shared_ptr<SaveDataService> saveData,
                         std::shared_ptr<BattlePhaseModel> phase, std::shared_ptr<ReadCardListModel> deckList,
                         std::shared_ptr<CardBookModel> cardBook);

    Engine::Task<void> BuildDeckAsync(Engine::CancellationToken ct) override;
    std::vector<int> GetCardIds() const override;
    std::shared_ptr<std::vector<int>> GetCardIdList() const override;
    void InsertPendingCard() override;
    void ReturnCardsToDeck() override;
    void StartLaneMove(int listPosition) override;
    void AddNewCard(int cardId, Engine::Vector3 position, Engine::Vector3 scale) override;
    void SetOwnedCardIds(std::shared_ptr<std::vector<int>> cardIds) override;
    void StartCardPickup(bool isBoss) override;
    void Dispose() override;

    // The deck in list order, and the picked card still waiting (none when no card waits).
    const std::vector<std::shared_ptr<BattleCardModel>>& Cards() const { return _cards; }
    const std::shared_ptr<BattleCardModel>& PendingCard() const { return _pendingCard; }

private:
    static Engine::Task<std::shared_ptr<BattleCardModel>> CreateDeckCardAsync(BattleDeckController* self,
                                                                            CardData::Ptr card, int listPosition,
                                                                            int deckSize, bool faceUp,
                                                                            Engine::CancellationToken ct);
    static Engine::Task<void> ReturnCardsToDeckAsync(BattleDeckController* self, Engine::CancellationToken ct);
    static Engine::Task<void> AddNewCardAsync(BattleDeckController* self, CardData::Ptr card, Engine::Vector3 position,
                                              Engine::Vector3 scale, Engine::CancellationToken ct);
    void Watch(const std::shared_ptr<BattleCardModel>& card);
    void OnCardStateChanged(BattleCardState state);
    void OnNewCardStay();
    std::shared_ptr<std::vector<int>> CardIdsOfCards() const;
    // The battle screen's card anchors, looked up for each new card.
    BattleCardInitParam::Anchors CardAnchors() const;

    Engine::CompositeDisposable _subscriptions;
    Engine::CancellationTokenSource _cancellation;
    std::vector<std::shared_ptr<BattleCardModel>> _cards;
    std::shared_ptr<BattleCardModel> _pendingCard;
    Engine::Ref<IMainCanvas> _canvas;
    std::shared_ptr<IBattleCardFactory> _cardFactory;
    std::shared_ptr<CardLaneModel> _lane;
    std::shared_ptr<SaveDataService> _saveData;
    std::shared_ptr<BattlePhaseModel> _phase;
    std::shared_ptr<ReadCardListModel> _deckList;
    std::shared_ptr<CardBookModel> _cardBook;
    bool _disposed = false;
};
