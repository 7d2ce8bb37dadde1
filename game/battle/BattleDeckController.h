#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Disposable.h"
#include "game/app/SaveDataService.h"
#include "game/battle/ActivationRule.h"
#include "game/battle/BattleCardInitParam.h"
#include "game/battle/BattleCardModel.h"
#include "game/battle/CardActivation.h"
#include "game/battle/IBattleCardFactory.h"
#include "game/battle/IBattleDeckController.h"
#include "game/battle_menus/CardPickupModel.h"
#include "game/battle_shared/BattlePhaseModel.h"
#include "game/battle_shared/CardLaneModel.h"
#include "game/battle_shared/IMainCanvas.h"
#include "game/cards/CardBookModel.h"
#include "game/cards/ReadCardListModel.h"
#include "game/combat/AttackData.h"
#include "game/combat/IEnemyService.h"
#include "game/combat/IPlayerAttackFactory.h"
#include "game/combat/MoneyModel.h"
#include "game/combat/PlayerAttackBuffModel.h"
#include "game/combat/PlayerModel.h"
#include "game/master/CardData.h"

// The battle's deck: an ordered list of battle cards. The pile is the list's prefix: positions 0 to
// InDeckCount - 1 wait in the deck, and the top of the pile (the next to leave) is the last of them, so a cycle
// plays the list from its end down to position 0.
class BattleDeckController : public IBattleDeckController, public Engine::IDisposable {
public:
    using Dependencies =
        Engine::Deps<Engine::Ref<IMainCanvas>, IBattleCardFactory, CardLaneModel, PlayerAttackBuffModel, PlayerModel,
                     SaveDataService, IPlayerAttackFactory, IEnemyService, BattlePhaseModel, ReadCardListModel,
                     CardBookModel, CardPickupModel, MoneyModel>;
    BattleDeckController(Engine::Ref<IMainCanvas> canvas, std::shared_ptr<IBattleCardFactory> cardFactory,
                         std::shared_ptr<CardLaneModel> lane, std::shared_ptr<PlayerAttackBuffModel> attackBuffs,
                         std::shared_ptr<PlayerModel> player, std::shared_ptr<SaveDataService> saveData,
                         std::shared_ptr<IPlayerAttackFactory> attackFactory, std::shared_ptr<IEnemyService> enemies,
                         std::shared_ptr<BattlePhaseModel> phase, std::shared_ptr<ReadCardListModel> deckList,
                         std::shared_ptr<CardBookModel> cardBook, std::shared_ptr<CardPickupModel> pickup,
                         std::shared_ptr<MoneyModel> money);

    // Seconds between two attacks of one card (and before each additional attack), and between two coins.
    static constexpr float AttackSpacing = 0.2f;
    static constexpr float CoinSpacing = 0.04f;

    Engine::Task<void> BuildDeckAsync(Engine::CancellationToken ct) override;
    std::vector<int> GetCardIds() const override;
    const std::vector<int>& HeldBackCardIds() const override { return _heldBack; }
    std::shared_ptr<std::vector<int>> GetCardIdList() const override;
    void InsertPendingCard() override;
    void ReturnCardsToDeck() override;
    void StartLaneMove(int listPosition) override;
    void AddNewCard(int cardId, Engine::Vector3 position, Engine::Vector3 scale) override;
    void SetOwnedCardIds(std::shared_ptr<std::vector<int>> cardIds) override;
    void StartCardPickup(bool isBoss) override;
    void Dispose() override;

    // What a card does when it fires: its attacks (launched later, one spacing apart), the weapon buffs it uses
    // and clears, its rank bonuses and its additional attacks. Every deck card's activation comes here.
    void ActivateCard(const CardActivation& activation);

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
    static Engine::Task<void> LaunchCardAttackAsync(BattleDeckController* self, CardData::Ptr card,
                                                    AttackData::Ptr attackData, float delay,
                                                    Engine::CancellationToken ct);
    static Engine::Task<void> ActivateAfterDelayAsync(BattleDeckController* self, CardActivation activation,
                                                      float delay, Engine::CancellationToken ct);
    static Engine::Task<void> DropCoinAfterDelayAsync(BattleDeckController* self, int amount, float delay,
                                                      Engine::CancellationToken ct);
    static Engine::Task<void> ChooseCardPickupAsync(BattleDeckController* self, bool isBoss,
                                                    Engine::CancellationToken ct);
    void ApplyRankBonuses(const ActivationRule::Result& result);
    void ApplyAttackAction(CardActionKind kind, float damage);
    // The card's card book rank; 0 (logged) when the book has no entry for it.
    int CardRank(int cardId) const;
    // The offer after the wait; ends the pickup at once when there is nothing to offer.
    void OfferCardPickup(bool isBoss);
    // Without a pickup window to hand the battle back: the mask lifts, the card clock runs, the next wave is built.
    void GoOnWithoutPickup();
    // A lock card for the offer, or none.
    std::optional<int> ChooseLockCard();
    // Ids of the deck's cards worth merging: a card at level 3 or more, or two equal cards at level 2 or more.
    std::vector<int> GetMergeTargetCardIds() const;
    void Watch(const std::shared_ptr<BattleCardModel>& card);
    void OnCardStateChanged(BattleCardState state);
    void OnNewCardStay();
    std::shared_ptr<std::vector<int>> CardIdsOfCards() const;
    // The battle screen's card anchors, looked up for each new card.
    BattleCardInitParam::Anchors CardAnchors() const;

    Engine::CompositeDisposable _subscriptions;
    Engine::CancellationTokenSource _cancellation;
    std::vector<std::shared_ptr<BattleCardModel>> _cards;
    std::vector<int> _heldBack;
    std::shared_ptr<BattleCardModel> _pendingCard;
    Engine::Ref<IMainCanvas> _canvas;
    std::shared_ptr<IBattleCardFactory> _cardFactory;
    std::shared_ptr<CardLaneModel> _lane;
    std::shared_ptr<PlayerAttackBuffModel> _attackBuffs;
    std::shared_ptr<PlayerModel> _player;
    std::shared_ptr<SaveDataService> _saveData;
    std::shared_ptr<IPlayerAttackFactory> _attackFactory;
    std::shared_ptr<IEnemyService> _enemies;
    std::shared_ptr<BattlePhaseModel> _phase;
    std::shared_ptr<ReadCardListModel> _deckList;
    std::shared_ptr<CardBookModel> _cardBook;
    std::shared_ptr<CardPickupModel> _pickup;
    std::shared_ptr<MoneyModel> _money;
    bool _disposed = false;
};
