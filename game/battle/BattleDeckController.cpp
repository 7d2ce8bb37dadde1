/*
 * Keeps the battle's cards and carries each one through its life: built from the save, sent along
 * the lane, fired, shuffled back, and joined by newly picked cards. The order of _cards is the
 * play order, and the lane model keeps matching counts that card state changes update. Firing
 * resolves a card into attacks, bonuses and follow-up cards, which run as delayed coroutines. A
 * picked card waits in _pendingCard until InsertPendingCard puts it into the list. The coroutines
 * share one cancellation token and use a plain self pointer, so Dispose must run before the object
 * goes away.
 */
#include "game/battle/BattleDeckController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/async/Async.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/reactive/AddTo.h"
#include "game/app/ApplicationManager.h"
#include "game/app/BattleSaveData.h"
#include "game/app/CardBookSaveData.h"
#include "game/app/RecordSaveData.h"
#include "game/battle/ActivationRule.h"
#include "game/battle/PickupOfferRule.h"
#include "game/battle_shared/GameClocks.h"
#include "game/combat/CombatArithmetic.h"
#include "game/combat/PlayerAttackModel.h"
#include "game/combat/PlayerAttackView.h"
#include "game/master/CardPickupSettings.h"
#include "game/master/MasterLimits.h"
#include "game/services/CollectionUtil.h"

namespace {

// Pauses the combat clock for as long as it lives, so that a return cut short never leaves it paused.
class CombatClockPause {
public:
    CombatClockPause() { GameClocks::CombatClock().SetPaused(true); }
    ~CombatClockPause() { GameClocks::CombatClock().SetPaused(false); }
    // A copy would lift the pause when it is destroyed, while the first object still counts on it.
    CombatClockPause(const CombatClockPause&) = delete;
    CombatClockPause& operator=(const CombatClockPause&) = delete;
};

}  // namespace

BattleDeckController::BattleDeckController(
    Engine::Ref<IMainCanvas> canvas, std::shared_ptr<IBattleCardFactory> cardFactory,
    std::shared_ptr<CardLaneModel> lane, std::shared_ptr<PlayerAttackBuffModel> attackBuffs,
    std::shared_ptr<PlayerModel> player, std::shared_ptr<SaveDataService> saveData,
    std::shared_ptr<IPlayerAttackFactory> attackFactory, std::shared_ptr<IEnemyService> enemies,
    std::shared_ptr<BattlePhaseModel> phase, std::shared_ptr<ReadCardListModel> deckList,
    std::shared_ptr<CardBookModel> cardBook, std::shared_ptr<CardPickupModel> pickup, std::shared_ptr<MoneyModel> money)
    : _canvas(std::move(canvas)),
      _cardFactory(std::move(cardFactory)),
      _lane(std::move(lane)),
      _attackBuffs(std::move(attackBuffs)),
      _player(std::move(player)),
      _saveData(std::move(saveData)),
      _attackFactory(std::move(attackFactory)),
      _enemies(std::move(enemies)),
      _phase(std::move(phase)),
      _deckList(std::move(deckList)),
      _cardBook(std::move(cardBook)),
      _pickup(std::move(pickup)),
      _money(std::move(money)) {}

// Shuffles the saved deck, writes the new order back, creates the cards side by side and fills
// _cards once they are all there. The battle save must be loaded, as it is used without a test.
Engine::Task<void> BattleDeckController::BuildDeckAsync(Engine::CancellationToken ct) {
    std::shared_ptr<BattleSaveData> battle = _saveData->GetBattleSaveData();
    // A save without a card list counts as an empty deck.
    std::vector<int> saved = battle->OwnCardIds().value_or(std::vector<int>{});
    // A deck longer than the battle can play is played held to its first cards; the rest stay saved as they are.
    const size_t played = std::min(saved.size(), static_cast<size_t>(MasterLimits::MaxDeckCardCount));
    if (played < saved.size())
        Engine::Log::Error(
            fmt::format("BattleDeckController: the saved deck has {} cards; the battle plays the first {} "
                        "and keeps the other {} in the save",
                        saved.size(), played, saved.size() - played));
    std::vector<int> ids(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(played));
    CollectionUtil::Shuffle(ids);
    // Only the played part is shuffled, then copied over the front of the saved list. If the save
    // holds three ids more than the limit, those three keep their places at the back, so the same
    // cards are held back next time.
    std::copy(ids.begin(), ids.end(), saved.begin());
    // Kept so that OfferCardPickup counts these cards as owned although they never enter _cards.
    _heldBack.assign(saved.begin() + static_cast<std::ptrdiff_t>(played), saved.end());
    battle->SetOwnCardIds(std::move(saved));
    // A saved id the catalogue no longer knows is left out rather than read.
    std::vector<CardData::Ptr> known;
    known.reserve(ids.size());
    for (int id : ids) {
        if (CardData::Ptr card = CardData::GetById(id))
            known.push_back(std::move(card));
        else
            Engine::Log::Error(
                fmt::format("BattleDeckController: saved card {} is not in the catalogue; left out", id));
    }
    // Counts the cards that were found, not the saved ids, so positions have no gaps. Ten ids with
    // one unknown give positions 0 to 8 and a deck size of 9.
    const int deckSize = static_cast<int>(known.size());
    std::vector<Engine::Task<std::shared_ptr<BattleCardModel>>> creations;
    creations.reserve(known.size());
    for (int p = 0; p < deckSize; ++p)
        creations.push_back(CreateDeckCardAsync(this, known[static_cast<size_t>(p)], p, deckSize, false, ct));
    auto all = Engine::Async::WhenAll(std::move(creations));
    std::vector<std::shared_ptr<BattleCardModel>> created = co_await all;
    _cards.clear();
    // Leaves room for ten picked cards before the list has to grow.
    _cards.reserve(created.size() + 10);
    for (auto& card : created) _cards.push_back(std::move(card));
    // The lane needs the count to tell when all cards are in the graveyard or back in the deck, so
    // it has to match _cards here and after each insertion.
    _lane->AddCards(static_cast<int>(_cards.size()));
    SetOwnedCardIds(CardIdsOfCards());
}

// Makes one card and watches it before handing it back, so no state change after the creation
// escapes the lane's counts. The caller adds it to _cards.
Engine::Task<std::shared_ptr<BattleCardModel>> BattleDeckController::CreateDeckCardAsync(BattleDeckController* self,
                                                                                         CardData::Ptr card,
                                                                                         int listPosition, int deckSize,
                                                                                         bool faceUp,
                                                                                         Engine::CancellationToken ct) {
    // A negative position means behind the cards now in the deck.
    if (listPosition < 0) listPosition = self->_lane->InDeckCount();
    auto param =
        std::make_shared<BattleCardInitParam>(std::move(card), listPosition, deckSize, faceUp, self->CardAnchors());
    Engine::Task<std::shared_ptr<BattleCardModel>> create = self->_cardFactory->CreateBattleCardAsync(param, ct);
    std::shared_ptr<BattleCardModel> model = co_await create;
    self->Watch(model);
    co_return model;
}

// Without a canvas the error is logged and the anchors are returned unfilled, so the card is still
// created.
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
    // Skip(1) drops the first state delivered to this subscription, so the lane counts only what
    // follows it. The handlers capture this, which is why Dispose has to end them.
    _subscriptions.Add(card->StateChanged().Skip(1).Subscribe([this](BattleCardState s) { OnCardStateChanged(s); }));
    _subscriptions.Add(card->Activated().Subscribe([this](const CardActivation& a) { ActivateCard(a); }));
}

// Only the two ends of a card's way matter to the lane: reaching the graveyard and being back in
// the deck. The states between them change no count.
void BattleDeckController::OnCardStateChanged(BattleCardState state) {
    if (state == BattleCardState::Graveyard)
        _lane->OnCardToGraveyard();
    else if (state == BattleCardState::InDeck)
        _lane->OnCardReturnedToDeck();
}

// Builds a new list on each call, in play order, so a caller can keep or change it without
// touching _cards. A pending card and the cards held back in the save are not in it.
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

// Gives the deck list view its ids and the lane the sum of the card levels. Cards of levels 1, 1
// and 3 make a total of 5. A null list counts as empty, and ids without a catalogue entry add
// nothing.
void BattleDeckController::SetOwnedCardIds(std::shared_ptr<std::vector<int>> cardIds) {
    if (!cardIds) cardIds = std::make_shared<std::vector<int>>();
    _deckList->SetCardIds(cardIds);
    int total = 0;
    for (const CardData::Ptr& card : CardData::GetByIds(*cardIds))
        if (card) total += card->Level;
    _lane->SetTotalCardLevel(total);
}

void BattleDeckController::StartLaneMove(int listPosition) {
    // The index comes from the lane's own counting, so a mismatch with _cards is logged and
    // skipped instead of reading past the list.
    if (listPosition < 0 || listPosition >= static_cast<int>(_cards.size())) {
        Engine::Log::Error(
            fmt::format("BattleDeckController: no card at list position {} of {}", listPosition, _cards.size()));
        return;
    }
    _cards[static_cast<size_t>(listPosition)]->StartLaneMove();
}

// Puts the picked card into the list behind the cards still in the deck, so that it is the next to
// leave if the lane draws from the back. Does nothing without a pending card, so it may be called
// at any tick.
void BattleDeckController::InsertPendingCard() {
    if (!_pendingCard) return;
    // Held to the list's size, because inserting beyond the end would be undefined behaviour.
    const int n = std::min(_lane->InDeckCount(), static_cast<int>(_cards.size()));
    std::shared_ptr<BattleCardModel> card = std::move(_pendingCard);
    _pendingCard = nullptr;
    _cards.insert(_cards.begin() + n, card);
    const int count = static_cast<int>(_cards.size());
    card->SetPositionIndex(n);
    _lane->AddCards(1);
    // The card is marked as owned when it joins the deck, not when it is picked.
    _cardBook->MarkCardOwned(card->CardId());
    SetOwnedCardIds(CardIdsOfCards());
    // Every card's deck size follows the list, and the cards already played this cycle move one place up, so
    // that each keeps its graveyard place (deck size - position index) and no two share one.
    for (int p = 0; p < count; ++p) {
        // With 8 cards and 3 in the deck, the new card takes index 3. The card that was at 5 is
        // now at 6 with a deck size of 9, and 9 - 6 gives the same graveyard place as 8 - 5 did.
        // The new card got its index above, so the loop leaves that one alone.
        BattleCardModel& c = *_cards[static_cast<size_t>(p)];
        c.SetDeckSize(count);
        if (p > n) c.AddPositionIndex(1);
    }
}

// Called when the lane reports that all cards are in the graveyard. The return runs on by itself,
// and the lane reports again when the last card has arrived.
void BattleDeckController::ReturnCardsToDeck() {
    ReturnCardsToDeckAsync(this, _cancellation.Token()).Forget();
}

Engine::Task<void> BattleDeckController::ReturnCardsToDeckAsync(BattleDeckController* self,
                                                                Engine::CancellationToken ct) {
    // Lives in the coroutine's frame, so the combat clock stays paused across every wait below and
    // is released on the normal end as well as on a cancellation.
    CombatClockPause pause;
    CollectionUtil::Shuffle(self->_cards);
    // A card picked meanwhile may join the list; the return goes over the cards it shuffled.
    const std::vector<std::shared_ptr<BattleCardModel>> order = self->_cards;
    // Without timing data the cards return with no added interval between them.
    const float interval = self->_lane->Timing() ? self->_lane->Timing()->ToDeckNextCardInterval : 0.0f;
    int i = 0;
    for (const auto& card : order) {
        // The wait comes before each card, the first included: with an interval of 0.1 seconds,
        // three cards set off after about 0.1, 0.2 and 0.3 seconds.
        auto wait = Engine::Async::Delay(interval, Engine::DelayType::Scaled, ct);
        co_await wait;
        // The position goes first, so that whatever reacts to ReturnDeck already finds the card's
        // new place.
        card->SetPositionIndex(i);
        card->SetState(BattleCardState::ReturnDeck);
        ++i;
    }
}

// The entry point for a picked card. The catalogue is checked before the coroutine starts, so an
// unknown id is logged and no card is made.
void BattleDeckController::AddNewCard(int cardId, Engine::Vector3 position, Engine::Vector3 scale) {
    CardData::Ptr card = CardData::GetById(cardId);
    if (!card) {
        Engine::Log::Error(fmt::format("BattleDeckController: picked card {} is not in the catalogue", cardId));
        return;
    }
    AddNewCardAsync(this, std::move(card), position, scale, _cancellation.Token()).Forget();
}

// Creates the picked card at the place and size it had on the pickup screen, then lets it fly. The
// battle resumes when it reaches NewCardStay; until InsertPendingCard runs it is not part of
// _cards.
Engine::Task<void> BattleDeckController::AddNewCardAsync(BattleDeckController* self, CardData::Ptr card,
                                                         Engine::Vector3 position, Engine::Vector3 scale,
                                                         Engine::CancellationToken ct) {
    auto param = std::make_shared<BattleCardInitParam>(std::move(card), self->_lane->InDeckCount(), true,
                                                       self->CardAnchors(), position, scale);
    // Declared outside the try so that a failed creation leaves it null and the code below can go
    // on from there.
    std::shared_ptr<BattleCardModel> model;
    try {
        Engine::Task<std::shared_ptr<BattleCardModel>> create = self->_cardFactory->CreateBattleCardAsync(param, ct);
        model = co_await create;
    } catch (const Engine::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format("BattleDeckController: the picked card could not be made: {}", e.what()));
    }
    // Without its card the pick is lost, but the battle must go on to the next wave.
    if (!model) {
        // No card will ever reach NewCardStay, so its handler is called directly to release the
        // card clock and move the phase on.
        self->OnNewCardStay();
        co_return;
    }
    self->Watch(model);
    // Stored before the flight starts, so the card is already waiting when the lane next asks for
    // it.
    self->_pendingCard = model;
    model->SetState(BattleCardState::NewCardGet);
    // Separate from the subscription made by Watch, which only counts graveyard and deck. This one
    // ends the pickup when the card has landed.
    self->_subscriptions.Add(model->StateChanged()
                                 .Where([](const BattleCardState& s) { return s == BattleCardState::NewCardStay; })
                                 .Subscribe([self](BattleCardState) { self->OnNewCardStay(); }));
}

// Resumes the battle after a pickup: the lane timer is started and the phase set before the card
// clock runs again, so the timer does not advance until both are in place.
void BattleDeckController::OnNewCardStay() {
    _lane->StartActivationTimer();
    _phase->SetWaveRebuild();
    GameClocks::CardClock().SetPaused(false);
}

// ---- card activation

int BattleDeckController::CardRank(int cardId) const {
    const std::shared_ptr<CardBookSaveData> book = _saveData->GetCardBookSaveData();
    // A missing card book and a missing entry are treated alike: the card still fires, only
    // without the benefits of its rank.
    const CardBookSaveData::EntryPtr entry = book ? book->GetEntry(cardId) : nullptr;
    if (!entry) {
        Engine::Log::Error(
            fmt::format("BattleDeckController: card {} has no card book entry; it fires at rank 0", cardId));
        return 0;
    }
    return entry->Rank.Value();
}

// Fires one card, whether it came from the lane or from another card. ActivationRule works out the
// whole result first, using the buffs as they stand; then come the delayed attacks, the buff
// reset, the rank bonuses and the follow-up cards.
void BattleDeckController::ActivateCard(const CardActivation& activation) {
    const CardData::Ptr card = CardData::GetById(activation.CardId);
    if (!card) {
        Engine::Log::Error(fmt::format("BattleDeckController: fired card {} is not in the catalogue; nothing happens",
                                       activation.CardId));
        return;
    }
    const int rank = CardRank(activation.CardId);
    // Read before ResetAttackBuffs below, so this card gets the buffs and the next one does not
    // get them again.
    const ActivationBuffs buffs{_attackBuffs->attackCount, _attackBuffs->nextHitCountBonus,
                                _attackBuffs->nextWeaponPowerUpPercent, _attackBuffs->weaponSizeUpPercent};
    const ActivationRule::Result result =
        ActivationRule::Resolve(*card, rank, activation, buffs, Engine::Runtime::Current().Rng());
    for (size_t i = 0; i < result.Attacks.size(); ++i) {
        const ActivationRule::Attack& attack = result.Attacks[i];
        // Hit count, size, erase count and freeze are the same for all attacks of the activation;
        // damage and the critical flag belong to each one.
        auto data =
            std::make_shared<const AttackData>(attack.Damage, result.HitCount, result.SizeUpPercent, result.EraseCount,
                                               result.FreezeMilliseconds, attack.Critical, card->HitSoundId);
        // Attack i starts after i times AttackSpacing, so three attacks start at 0, 1 and 2
        // spacings.
        LaunchCardAttackAsync(this, card, std::move(data), static_cast<float>(i) * AttackSpacing, _cancellation.Token())
            .Forget();
    }
    // The buffs reach only the next card from the lane, and only when it is a weapon.
    if (activation.FromLane) _attackBuffs->ResetAttackBuffs();
    // Follow-up cards come back through this method, so they are counted as activations too.
    _lane->CountActivation();
    ApplyRankBonuses(result);

    for (size_t j = 0; j < result.AdditionalCardIds.size(); ++j) {
        const CardData::Ptr extra = CardData::GetById(result.AdditionalCardIds[j]);
        if (!extra) {
            Engine::Log::Error(
                fmt::format("BattleDeckController: card {} fires card {} after it, which is not in the "
                            "catalogue; left out",
                            card->Id, result.AdditionalCardIds[j]));
            // One unknown follow-up does not stop the others. It still uses up its place, since
            // the delay is worked out from j.
            continue;
        }
        // The follow-ups queue behind the card's own attacks. With two attacks at 0 and 1
        // spacings, the first follow-up fires at 2 and the second at 3.
        const float delay =
            static_cast<float>(result.AttackCount) * AttackSpacing + static_cast<float>(j) * AttackSpacing;
        // The follow-up is resolved when its delay is over, so it uses the rank and the buffs of
        // that moment, not those of the card that called it.
        ActivateAfterDelayAsync(this, ActivationRule::AdditionalActivation(*extra), delay, _cancellation.Token())
            .Forget();
    }
}

// Shield and healing are given at once and only when above zero, while the coins are handed out
// over time.
void BattleDeckController::ApplyRankBonuses(const ActivationRule::Result& result) {
    if (result.Shield > 0) _player->AddShield(result.Shield);
    if (result.Heal > 0) _player->Heal(static_cast<float>(result.Heal));
    // A bounded row of coins shares the amount, however large the table makes it.
    const std::vector<int> coins = ActivationRule::SplitCoins(result.CoinAmount, MasterLimits::MaxCoinsShown);
    // Coin k drops after k times CoinSpacing. Each coin is a coroutine of its own that carries its
    // share of the amount.
    for (size_t k = 0; k < coins.size(); ++k)
        DropCoinAfterDelayAsync(this, coins[k], static_cast<float>(k) * CoinSpacing, _cancellation.Token()).Forget();
}

// Takes the activation by value, because the caller's object is gone by the time the delay has
// passed.
Engine::Task<void> BattleDeckController::ActivateAfterDelayAsync(BattleDeckController* self, CardActivation activation,
                                                                 float delay, Engine::CancellationToken ct) {
    auto wait = Engine::Async::Delay(delay, Engine::DelayType::Scaled, ct);
    co_await wait;
    self->ActivateCard(activation);
}

Engine::Task<void> BattleDeckController::DropCoinAfterDelayAsync(BattleDeckController* self, int amount, float delay,
                                                                 Engine::CancellationToken ct) {
    auto wait = Engine::Async::Delay(delay, Engine::DelayType::Scaled, ct);
    co_await wait;
    // The coin flies from the player; the box shows the new amount when it lands.
    self->_money->Add(amount, false);
    self->_money->Drop(self->_money->GetValue(), self->_player->GetPosition());
}

// Launches one attack: picks a target, creates the attack, aims it and then applies the card's
// action and effects. Each early return leaves out all that follows, so an attack that finds no
// enemy neither heals nor grants a buff.
Engine::Task<void> BattleDeckController::LaunchCardAttackAsync(BattleDeckController* self, CardData::Ptr card,
                                                               AttackData::Ptr attackData, float delay,
                                                               Engine::CancellationToken ct) {
    // Even the first attack waits a frame: the activation has finished (and reset the buffs) before any launch.
    auto wait = Engine::Async::Delay(delay, Engine::DelayType::Scaled, ct);
    co_await wait;
    // The target is chosen at launch, not at activation, so a later attack of the same card turns
    // to another enemy if the first has fallen.
    std::shared_ptr<EnemyModel> target = self->_enemies->GetNearestEnemy();
    if (!target) co_return;
    IMainCanvas* canvas = self->_canvas.Get();
    Engine::RectTransform* anchor = canvas ? canvas->GetLocator(LocatorKind::PlayerAttack) : nullptr;
    if (!anchor) {
        Engine::Log::Error(
            fmt::format("BattleDeckController: no player attack anchor; card {} does not attack", card->Id));
        co_return;
    }
    PlayerAttackInitParam param(anchor, card->AttackAssetLabel, card->RotateSpeed, attackData, card->AttackType,
                                card->MoveType, card->ActivateSoundId);
    Engine::Task<PlayerAttackCreation> create = self->_attackFactory->CreateAsync(std::move(param), ct);
    PlayerAttackCreation attack = co_await create;
    // The scene may have ended while the attack was being made, so this is checked before self is
    // used again.
    if (ct.IsCancellationRequested()) co_return;
    const std::shared_ptr<PlayerAttackModel> model = attack.first;
    if (!model) {
        Engine::Log::Error(fmt::format("BattleDeckController: the attack of card {} was not made", card->Id));
        co_return;
    }
    // A target gone meanwhile keeps the place it was last at. With no enemy left the attack still flies there and
    // ends as its path says, rather than at the middle of the screen.
    const Engine::Vector3 lastSeen = target->GetPosition();
    if (target->IsDisposed()) target = self->_enemies->GetNearestEnemy();
    model->SetTargetPosition(target ? target->GetPosition() : lastSeen);
    // The attack has its aim and flies on, but with nobody to hit the player's attack motion, the
    // action and the buffs are skipped.
    if (!target) co_return;
    // Keeps the attack on a moving enemy. The subscription is tied to the attack's view and ends
    // with it; the lambda shares ownership of the model, so the model lives at least as long.
    if (!target->IsDisposed())
        Engine::AddTo(target->Position().AsObservable().Subscribe(
                          [model](const Engine::Vector3& position) { model->SetTargetPosition(position); }),
                      attack.second.Get());
    self->_player->PlayAttack();
    self->ApplyAttackAction(model->AttackType(), attackData->Power());
    // These buffs are written after ActivateCard has done its reset, so they last until the next
    // card from the lane takes them. They replace the earlier value: a bonus of 2 followed by one
    // of 3 leaves 3, not 5.
    for (const CardEffectData::Ptr& effect : card->Effects) {
        if (!effect) continue;
        if (effect->EffectType == CardEffectKind::NextHitCountUp)
            self->_attackBuffs->nextHitCountBonus = effect->Value1;
        else if (effect->EffectType == CardEffectKind::NextWeaponPowerUpPercent)
            self->_attackBuffs->nextWeaponPowerUpPercent = effect->Value1;
    }
}

// Applies what an attack does for the player. The attack's power serves as the amount, so the same
// number may mean healing, shield, jump height or a buff, depending on the kind.
void BattleDeckController::ApplyAttackAction(CardActionKind kind, float damage) {
    // Healing uses the power with its fraction; the other kinds take this whole number.
    const int amount = CombatArithmetic::Truncate(damage);
    switch (kind) {
        case CardActionKind::PlayerHeal:
            _player->Heal(damage);
            break;
        case CardActionKind::PlayerShield:
            _player->AddShield(amount);
            break;
        case CardActionKind::PlayerJump:
            _player->Jump(static_cast<float>(amount), [] {});
            break;
        case CardActionKind::PlayerWeaponPowerUp:
            // Weapon power goes through AddWeaponPower, whereas the attack count and the size
            // below simply replace the value that was there.
            _attackBuffs->AddWeaponPower(amount);
            break;
        case CardActionKind::PlayerWeaponAttackCount:
            _attackBuffs->attackCount = amount;
            break;
        case CardActionKind::PlayerWeaponLarge:
            _attackBuffs->weaponSizeUpPercent = amount;
            break;
        default:
            // Other kinds have no effect on the player beyond the attack itself.
            break;
    }
}

// ---- card pickup

void BattleDeckController::StartCardPickup(bool isBoss) {
    // Called by the mode's flow after a wave; it returns at once, and the choice is offered about
    // a second later.
    ChooseCardPickupAsync(this, isBoss, _cancellation.Token()).Forget();
}

Engine::Task<void> BattleDeckController::ChooseCardPickupAsync(BattleDeckController* self, bool isBoss,
                                                               Engine::CancellationToken ct) {
    // The mask keeps the player from tapping during the wait. If no card can be offered,
    // GoOnWithoutPickup takes it away again.
    if (ApplicationManager* app = ApplicationManager::Instance()) app->SetProcessingMask(true);
    // Withdrawn once the picked card has landed.
    GameClocks::CardClock().SetPaused(true);
    auto wait = Engine::Async::Delay(1.0, Engine::DelayType::Scaled, ct);
    co_await wait;
    // A card from an earlier pickup that the lane has not taken yet joins the deck now. Otherwise
    // the next pick would overwrite it in _pendingCard, and the merge targets below would miss it.
    self->InsertPendingCard();
    self->OfferCardPickup(isBoss);
}

// Decides between offering cards and going straight on. Each path must end in ShowCandidates or
// GoOnWithoutPickup, or the battle would stay behind the mask with the card clock paused.
void BattleDeckController::OfferCardPickup(bool isBoss) {
    // A full deck is offered no card: a battle plays no more than that many, so a card picked past them would wait
    // in the save unplayed. The merges at the stage's end make room again.
    const size_t owned = _cards.size() + _heldBack.size() + (_pendingCard ? 1 : 0);
    if (owned >= static_cast<size_t>(MasterLimits::MaxDeckCardCount)) {
        Engine::Log::Info(
            fmt::format("BattleDeckController: the deck is full with {} cards; no card pickup after this wave", owned));
        GoOnWithoutPickup();
        return;
    }
    const std::shared_ptr<CardPickupSettings>& settings = CardPickupSettings::Instance();
    const std::shared_ptr<BattleSaveData> battle = _saveData->GetBattleSaveData();
    if (!battle)
        Engine::Log::Error("BattleDeckController: no battle save data; the pickup has no rare or lock schedule");
    std::vector<int> offer;
    bool rare = false;
    // Missing settings leave the offer empty, which the check further down turns into going on
    // without a pickup.
    if (!settings) {
        Engine::Log::Error("BattleDeckController: no card pickup settings");
    } else {
        const PickupOfferRule::Pools pools{settings->GetNormalCardIds(), settings->GetRareCardIds(),
                                           settings->GetFirstRareCardIds(), settings->RareCardAppearPercent(),
                                           settings->RareCardAppearPercentMax()};
        // Without battle save data both conditions are false, so the offer is composed as if no
        // rare card were due.
        const PickupOfferRule::Situation situation{isBoss, battle && battle->IsRareCardInPickup(),
                                                   battle && battle->WaveClearCount() == settings->RareCardFirstWave()};
        PickupOfferRule::Offer composed = PickupOfferRule::Compose(pools, situation, Engine::Runtime::Current().Rng());
        if (composed.NoRareToOffer)
            Engine::Log::Error("BattleDeckController: the card pickup settings list no rare card to offer");
        // Too few candidates is logged but not fatal: the player chooses from what there is.
        if (composed.CandidateCount < PickupOfferRule::kOfferSize)
            Engine::Log::Error(
                fmt::format("BattleDeckController: only {} of the 3 cards to offer; the card pickup "
                            "settings list too few {} cards",
                            composed.CandidateCount, isBoss ? "rare" : "normal"));
        offer = std::move(composed.CardIds);
        // Counted in the record when the offer is composed, not when a rare card is taken from it.
        if (composed.Rare) {
            if (const std::shared_ptr<RecordSaveData> record = _saveData->GetRecordSaveData())
                record->CountRareCardPickup();
        }
        rare = composed.Rare;
        // From the second run on, now and then a fourth card.
        if (_phase->GameOverCount() >= 1 && battle && battle->IsLockCardInPickup())
            if (const std::optional<int> lock = ChooseLockCard()) offer.push_back(*lock);
    }
    if (offer.empty()) {
        // Nothing to pick: the battle goes on rather than waiting behind the mask.
        Engine::Log::Error(
            "BattleDeckController: no card to offer after the wave; the battle goes on without a pickup");
        GoOnWithoutPickup();
        return;
    }
    // A boss pickup is always shown as rare, even when the rule did not mark the offer so; the
    // last flag tells the two cases apart.
    _pickup->ShowCandidates(std::move(offer), isBoss || rare, isBoss);
}

// Undoes what ChooseCardPickupAsync set up. The mask and the pause are lifted before the phase
// changes, so whoever reacts to WaveRebuild finds the battle released.
void BattleDeckController::GoOnWithoutPickup() {
    if (ApplicationManager* app = ApplicationManager::Instance()) app->SetProcessingMask(false);
    GameClocks::CardClock().SetPaused(false);
    _phase->SetWaveRebuild();
}

// Picks the extra card by the rule in PickupOfferRule, which gets the pools and two functions for
// looking things up. The settings must exist; the caller reaches this only after testing them.
std::optional<int> BattleDeckController::ChooseLockCard() {
    CardPickupSettings& settings = *CardPickupSettings::Instance();
    // Finds the normal lock cards whose chain matches a merge target in the deck. If the targets
    // are in chains 2 and 5, a lock card of chain 5 is kept with its level and one of chain 3 is
    // dropped.
    const auto targetLocks = [this, &settings] {
        std::vector<int> targetChains;
        for (int id : GetMergeTargetCardIds()) targetChains.push_back(CardData::GetChainIndex(id));
        std::vector<PickupOfferRule::ChainLevel> locks;
        for (int id : settings.LockNormalCardIds()) {
            const CardData::Ptr card = CardData::GetById(id);
            if (!card) {
                Engine::Log::Error(fmt::format("BattleDeckController: lock card {} is not in the catalogue", id));
                continue;
            }
            const int chain = CardData::GetChainIndex(id);
            if (std::find(targetChains.begin(), targetChains.end(), chain) != targetChains.end())
                locks.emplace_back(chain, card->Level);
        }
        return locks;
    };
    // Turns a chain and level back into a card id. A pair with no card in the catalogue gives
    // nullopt, so the rule can tell that there is none.
    const auto cardAt = [](PickupOfferRule::ChainLevel at) -> std::optional<int> {
        const CardData::Ptr lock = CardData::GetByChainAndLevel(at.first, at.second);
        if (!lock) return std::nullopt;
        return lock->Id;
    };
    // Holds pointers into the settings' own lists, not copies, so the pools must not be kept
    // beyond this call.
    const PickupOfferRule::LockPools pools{settings.LockTargetCardPercent(), settings.LockRareCardPercent(),
                                           &settings.LockNormalCardIds(), &settings.LockRareCardIds()};
    const PickupOfferRule::LockChoice choice =
        PickupOfferRule::ChooseLockCard(pools, targetLocks, cardAt, Engine::Runtime::Current().Rng());
    if (choice.PoolEmpty)
        Engine::Log::Error("BattleDeckController: the card pickup settings list no lock card to offer");
    // Empty when the rule found no card; the caller then leaves the offer without a lock card.
    return choice.CardId;
}

// Passes the id and level of each card in play to the rule. Pending and held back cards are not
// considered.
std::vector<int> BattleDeckController::GetMergeTargetCardIds() const {
    std::vector<PickupOfferRule::DeckCard> deck;
    deck.reserve(_cards.size());
    for (const auto& card : _cards) deck.emplace_back(card->CardId(), card->Level());
    return PickupOfferRule::MergeTargetCardIds(deck);
}

// Cancels the token first, so waiting coroutines stop before the subscriptions go. Both hold plain
// pointers to this object, which is why this must run while it still exists. Further calls do
// nothing.
void BattleDeckController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _cancellation.Cancel();
    _cancellation.Dispose();
    _subscriptions.Dispose();
    _subscriptions.Clear();
}
