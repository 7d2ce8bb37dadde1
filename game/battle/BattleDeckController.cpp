#include "game/battle/BattleDeckController.h"

#include <fmt/format.h>

#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "game/app/BattleSaveData.h"
#include "game/battle/GameClocks.h"
#include "game/services/CollectionUtil.h"

namespace {

// Pauses the combat clock for as long as it lives, so that a return cut short never leaves it paused.
class CombatClockPause {
public:
    CombatClockPause() { GameClocks::CombatClock().SetPaused(true); }
    ~CombatClockPause() { GameClocks::CombatClock().SetPaused(false); }
    CombatClockPause(const CombatClockPause&) = delete;
    CombatClockPause& operator=(const CombatClockPause&) = delete;
};

}  // namespace

BattleDeckController::BattleDeckController(Engine::Ref<IMainCanvas> canvas,
                                           std::shared_ptr<IBattleCardFactory> cardFactory,
                                           std::shared_ptr<CardLaneModel> lane,
                                           std::shared_ptr<SaveDataService> saveData,
                                           std::shared_ptr<BattlePhaseModel> phase,
                                           std::shared_ptr<ReadCardListModel> deckList,
                                           std::shared_ptr<CardBookModel> cardBook)
    : _canvas(std::move(canvas)),
      _cardFactory(std::move(cardFactory)),
      _lane(std::move(lane)),
      _saveData(std::move(saveData)),
      _phase(std::move(phase)),
      _deckList(std::move(deckList)),
      _cardBook(std::move(cardBook)) {}

Engine::Task<void> BattleDeckController::BuildDeckAsync(Engine::CancellationToken ct) {
    std::shared_ptr<BattleSaveData> battle = _saveData->GetBattleSaveData();
    std::vector<int> ids = battle->OwnCardIds().value_or(std::vector<int>{});
    CollectionUtil::Shuffle(ids);
    battle->SetOwnCardIds(ids);
    // A saved id the catalogue no longer knows is left out rather than read.
    std::vector<CardData::Ptr> known;
    known.reserve(ids.size());
    for (int id : ids) {
        if (CardData::Ptr card = CardData::GetById(id))
            known.push_back(std::move(card));
        else
            Engine::Log::Error(fmt::format("BattleDeckController: saved card {} is not in the catalogue; left out", id));
    }
    const int deckSize = static_cast<int>(known.size());
    std::vector<Engine::Task<std::shared_ptr<BattleCardModel>>> creations;
    creations.reserve(known.size());
    for (int p = 0; p < deckSize; ++p)
        creations.push_back(CreateDeckCardAsync(this, known[static_cast<size_t>(p)], p, deckSize, false, ct));
    auto all = Engine::Async::WhenAll(std::move(creations));
    std::vector<std::shared_ptr<BattleCardModel>> created = co_await all;
    _cards.clear();
    _cards.reserve(created.size() + 10);
    for (auto& card : created) _cards.push_back(std::move(card));
    _lane->AddCards(static_cast<int>(_cards.size()));
    SetOwnedCardIds(CardIdsOfCards());
}

Engine::Task<std::shared_ptr<BattleCardModel>> BattleDeckController::CreateDeckCardAsync(
    BattleDeckController* self, CardData::Ptr card, int listPosition, int deckSize, bool faceUp,
    Engine::CancellationToken ct) {
    if (listPosition < 0) listPosition = self->_lane->InDeckCount();
    auto param = std::make_shared<BattleCardInitParam>(std::move(card), listPosition, deckSize, faceUp,
                                                       self->CardAnchors());
    Engine::Task<std::shared_ptr<BattleCardModel>> create = self->_cardFactory->CreateBattleCardAsync(param, ct);
    std::shared_ptr<BattleCardModel> model = co_await create;
    self->Watch(model);
    co_return model;
}

BattleCardInitParam::Anchors BattleDeckController::CardAnchors() const {
    BattleCardInitParam::Anchors anchors;
    IMainCanvas* canvas = _canvas.Get();
    if (!canvas) {
        Engine::Log::Error("BattleDeckController: no battle screen to place the cards on");
        return anchors;
    }
    anchors.Deck = canvas->GetLocator(LocatorKind::CardDeck);
    anchors.LaneStart = canvas->GetLocator(LocatorKind::CardLaneStart);
    anchors.LaneEnd = canvas->GetLocator(LocatorKind::CardLaneEnd);
    anchors.Activate = canvas->GetLocator(LocatorKind::CardActivate);
    anchors.Graveyard = canvas->GetLocator(LocatorKind::CardGraveyard);
    anchors.NewCard = canvas->GetLocator(LocatorKind::NewCard);
    return anchors;
}

void BattleDeckController::Watch(const std::shared_ptr<BattleCardModel>& card) {
    _subscriptions.Add(card->StateChanged().Skip(1).Subscribe([this](BattleCardState s) { OnCardStateChanged(s); }));
}

void BattleDeckController::OnCardStateChanged(BattleCardState state) {
    if (state == BattleCardState::Graveyard)
        _lane->OnCardToGraveyard();
    else if (state == BattleCardState::InDeck)
        _lane->OnCardReturnedToDeck();
}

std::shared_ptr<std::vector<int>> BattleDeckController::CardIdsOfCards() const {
    auto ids = std::make_shared<std::vector<int>>();
    ids->reserve(_cards.size());
    for (const auto& card : _cards) ids->push_back(card->CardId());
    return ids;
}

std::vector<int> BattleDeckController::GetCardIds() const {
    return *CardIdsOfCards();
}

std::shared_ptr<std::vector<int>> BattleDeckController::GetCardIdList() const {
    return CardIdsOfCards();
}

void BattleDeckController::SetOwnedCardIds(std::shared_ptr<std::vector<int>> cardIds) {
    if (!cardIds) cardIds = std::make_shared<std::vector<int>>();
    _deckList->SetCardIds(cardIds);
    int total = 0;
    for (const CardData::Ptr& card : CardData::GetByIds(*cardIds))
        if (card) total += card->Level;
    _lane->SetTotalCardLevel(total);
}

void BattleDeckController::StartLaneMove(int listPosition) {
    if (listPosition < 0 || listPosition >= static_cast<int>(_cards.size())) {
        Engine::Log::Error(fmt::format("BattleDeckController: no card at list position {} of {}", listPosition,
                                       _cards.size()));
        return;
    }
    _cards[static_cast<size_t>(listPosition)]->StartLaneMove();
}

void BattleDeckController::InsertPendingCard() {
    if (!_pendingCard) return;
    const int n = std::min(_lane->InDeckCount(), static_cast<int>(_cards.size()));
    std::shared_ptr<BattleCardModel> card = std::move(_pendingCard);
    _pendingCard = nullptr;
    _cards.insert(_cards.begin() + n, card);
    const int count = static_cast<int>(_cards.size());
    card->SetPositionIndex(n);
    _lane->AddCards(1);
    _cardBook->MarkCardOwned(card->CardId());
    SetOwnedCardIds(CardIdsOfCards());
    // Every card's deck size follows the list, and the cards already played this cycle move one place up, so
    // that each keeps its graveyard place (deck size - position index) and no two share one.
    for (int p = 0; p < count; ++p) {
        BattleCardModel& c = *_cards[static_cast<size_t>(p)];
        c.SetDeckSize(count);
        if (p > n) c.AddPositionIndex(1);
    }
}

void BattleDeckController::ReturnCardsToDeck() {
    ReturnCardsToDeckAsync(this, _cancellation.Token()).Forget();
}

Engine::Task<void> BattleDeckController::ReturnCardsToDeckAsync(BattleDeckController* self,
                                                                Engine::CancellationToken ct) {
    CombatClockPause pause;
    CollectionUtil::Shuffle(self->_cards);
    // A card picked meanwhile may join the list; the return goes over the cards it shuffled.
    const std::vector<std::shared_ptr<BattleCardModel>> order = self->_cards;
    const float interval = self->_lane->Timing() ? self->_lane->Timing()->ToDeckNextCardInterval : 0.0f;
    int i = 0;
    for (const auto& card : order) {
        auto wait = Engine::Async::Delay(interval, Engine::DelayType::Scaled, ct);
        co_await wait;
        card->SetPositionIndex(i);
        card->SetState(BattleCardState::ReturnDeck);
        ++i;
    }
}

void BattleDeckController::AddNewCard(int cardId, Engine::Vector3 position, Engine::Vector3 scale) {
    CardData::Ptr card = CardData::GetById(cardId);
    if (!card) {
        Engine::Log::Error(fmt::format("BattleDeckController: picked card {} is not in the catalogue", cardId));
        return;
    }
    AddNewCardAsync(this, std::move(card), position, scale, _cancellation.Token()).Forget();
}

Engine::Task<void> BattleDeckController::AddNewCardAsync(BattleDeckController* self, CardData::Ptr card,
                                                         Engine::Vector3 position, Engine::Vector3 scale,
                                                         Engine::CancellationToken ct) {
    auto param = std::make_shared<BattleCardInitParam>(std::move(card), self->_lane->InDeckCount(), true,
                                                       self->CardAnchors(), position, scale);
    Engine::Task<std::shared_ptr<BattleCardModel>> create = self->_cardFactory->CreateBattleCardAsync(param, ct);
    std::shared_ptr<BattleCardModel> model = co_await create;
    self->Watch(model);
    self->_pendingCard = model;
    model->SetState(BattleCardState::NewCardGet);
    self->_subscriptions.Add(model->StateChanged()
                                 .Where([](const BattleCardState& s) { return s == BattleCardState::NewCardStay; })
                                 .Subscribe([self](BattleCardState) { self->OnNewCardStay(); }));
}

void BattleDeckController::OnNewCardStay() {
    _lane->StartActivationTimer();
    _phase->SetWaveRebuild();
    GameClocks::CardClock().SetPaused(false);
}

void BattleDeckController::StartCardPickup(bool) {
    // The pickup's choices are not built yet: the wave goes on without one.
    _phase->SetWaveRebuild();
}

void BattleDeckController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _cancellation.Cancel();
    _cancellation.Dispose();
    _subscriptions.Dispose();
    _subscriptions.Clear();
}
