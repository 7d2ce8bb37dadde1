/*
 * Drives a card's view from its model's state. The constructor places the card, starts loading its
 * face and subscribes to the state; OnStateChanged then starts a coroutine for each state that
 * means movement, and that coroutine sets the resting state when the card arrives. Numbers flow
 * the other way, from the loaded face into the model, so that an activation can report them. All
 * coroutines share one cancellation token, which Dispose cancels.
 */
#include "game/battle/BattleCardPresenter.h"

#include <fmt/format.h>

#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "engine/reactive/AddTo.h"
#include "game/app/CardBookSaveData.h"
#include "game/cards/CardViewInitParam.h"
#include "game/services/SoundUtil.h"

BattleCardPresenter::BattleCardPresenter(Engine::Ref<BattleCardView> view, std::shared_ptr<BattleCardModel> model,
                                         std::shared_ptr<CardLaneModel> lane,
                                         std::shared_ptr<BattleCardInitParam> initParam,
                                         std::shared_ptr<ICardViewFactory> cardViewFactory,
                                         std::shared_ptr<PlayerAttackBuffModel> attackBuffs,
                                         std::shared_ptr<SaveDataService> saveData)
    : _view(std::move(view)),
      _model(std::move(model)),
      _lane(std::move(lane)),
      _initParam(std::move(initParam)),
      _cardViewFactory(std::move(cardViewFactory)),
      _attackBuffs(std::move(attackBuffs)),
      _saveData(std::move(saveData)) {
    BattleCardView* view_ = _view.Get();
    view_->SetParent(_initParam->AnchorsValue.Deck.Get(), false);
    // Parenting comes first because it keeps local values, which would shift a world position set
    // earlier. A picked card then gets its world position and scale, while a deck card gets its
    // offset within the pile.
    if (_initParam->HasInitialTransform) {
        view_->GetTransform()->SetPosition(_initParam->InitialPosition);
        view_->GetTransform()->SetLocalScale(_initParam->InitialScale);
    } else {
        view_->SetAnchoredPosition(_model->GetStackOffset(false).XY());
    }
    LoadCardFaceAsync(this, _initParam->CardDataValue, _cancellation.Token()).Forget();
    view_->Setup(_initParam->FaceUp);
    // The current state arrives on subscribing, so the handler already runs here; a new model
    // starts InDeck, which starts no movement.
    Engine::AddTo(_model->StateChanged().Subscribe([this](BattleCardState state) { OnStateChanged(state); }), view_);
    if (_attackBuffs)
        Engine::AddTo(_attackBuffs->WeaponPowerProperty().AsObservable().Subscribe(
                          [this](int bonus) { OnWeaponPowerChanged(bonus); }),
                      view_);
}

void BattleCardPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Cancelled before the model is disposed, so that a coroutine resumed later stops at its token
    // check instead of setting a state on a disposed model.
    _cancellation.Cancel();
    _cancellation.Dispose();
    _model->Dispose();
}

// The member pointer picks which duration to read, so the check for a missing timing stands in one
// place: Timing(&CardLaneTiming::ToLaneTime) gives the lane's ToLaneTime, or 0 if there is no
// timing.
float BattleCardPresenter::Timing(float CardLaneTiming::*field) const {
    if (_lane && _lane->Timing()) return (*_lane->Timing()).*field;
    Engine::Log::Error("BattleCardPresenter: the lane has no timing; the card moves at once");
    return 0.0f;
}

Engine::Vector3 BattleCardPresenter::PilePosition(Engine::Transform* anchor, Engine::Vector3 offset) {
    if (!anchor) return offset;
    // The sum is taken in the space of the anchor's parent, then turned into a world position. An
    // anchor at local (100, 50, 0) with offset (3, 4.5, 0) gives (103, 54.5, 0) before the
    // parent's transform applies. Without a parent, local and world are the same.
    const Engine::Vector3 local = anchor->LocalPosition() + offset;
    const Engine::Transform* parent = anchor->Parent();
    return parent ? parent->TransformPoint(local) : local;
}

Engine::Task<void> BattleCardPresenter::LoadCardFaceAsync(BattleCardPresenter* self, CardData::Ptr card,
                                                          Engine::CancellationToken ct) {
    // Until the new face is bound _cardFace stays null, which the weapon bonus and the activation
    // particle both check for.
    if (self->_cardFace) {
        self->_cardFace->RequestDestroy();
        self->_cardFace = nullptr;
    }
    // The face hangs under the card root, not the view itself, so it turns with the root when the
    // card flips.
    CardViewInitParam param(std::move(card), self->_view->CardRootTransform(), 0, true, nullptr);
    Engine::Task<std::shared_ptr<CardViewModel>> create = self->_cardViewFactory->CreateAsync(std::move(param), ct);
    std::shared_ptr<CardViewModel> face = co_await create;
    // Checked before self is used again, since the presenter may have been disposed during the
    // await. The other coroutines here keep the same rule after each await.
    ct.ThrowIfCancellationRequested();
    self->BindCardFace(face);
}

void BattleCardPresenter::BindCardFace(const std::shared_ptr<CardViewModel>& face) {
    _cardFace = face;
    const BattleCardView* owner = _view.Get();
    BattleCardModel* model = _model.get();
    // The model copies the face's numbers instead of working them out, so Activate reports what
    // the card shows. The subscriptions end with the view's object.
    Engine::AddTo(face->Power.Subscribe([model](int v) { model->SetPower(v); }), owner);
    Engine::AddTo(face->AdditivePower.Subscribe([model](int v) { model->SetAdditivePower(v); }), owner);
    Engine::AddTo(face->HitCount.Subscribe([model](int v) { model->SetHitCount(v); }), owner);
    std::shared_ptr<CardBookSaveData> book = _saveData ? _saveData->GetCardBookSaveData() : nullptr;
    std::shared_ptr<CardBookEntry> entry = book ? book->GetEntry(_model->CardId()) : nullptr;
    // Only the rank depends on the book entry; the number subscriptions above are already in place
    // and keep working without it.
    if (!entry) {
        Engine::Log::Error(fmt::format("BattleCardPresenter: card {} has no card book entry; its face keeps rank 0",
                                       _model->CardId()));
        return;
    }
    CardViewModel* face_ = face.get();
    // The entry outlives the subscription: the card book's entries live as long as the save data.
    Engine::AddTo(entry->Rank.Subscribe([face_, entry](int rank) { face_->SetRank(rank); }), owner);
}

void BattleCardPresenter::OnWeaponPowerChanged(int bonus) {
    if (!_cardFace) return;
    // Looked up by the id the face shows now, so the category test fits the displayed card. Cards
    // outside the Weapon category ignore the bonus.
    CardData::Ptr card = CardData::GetById(_cardFace->GetCardId());
    if (card && card->Category == CardCategory::Weapon) _cardFace->SetAdditivePower(bonus);
}

void BattleCardPresenter::OnStateChanged(BattleCardState state) {
    // LaneMoving, ReturnDeck and NewCardGet start movements; Graveyard, InDeck and NewCardStay are
    // the states those movements end in. A movement doesn't wait for an earlier one, so set the
    // next movement state only after the resting state is reached.
    switch (state) {
        case BattleCardState::LaneMoving:
            RunLaneAsync(this, _cancellation.Token()).Forget();
            break;
        case BattleCardState::Activate:
            // Reached from inside RunLaneAsync through the model's Activate, just before the
            // shake. The particle is scaled with the face's root.
            if (_cardFace && _view) _view->PlayActivateParticle(_cardFace->RootScale.x);
            break;
        case BattleCardState::ReturnDeck:
            ReturnToDeckAsync(this, _cancellation.Token()).Forget();
            break;
        case BattleCardState::NewCardGet:
            MoveToNewCardSlotAsync(this, _cancellation.Token()).Forget();
            break;
        case BattleCardState::InDeck:
        case BattleCardState::Graveyard:
        case BattleCardState::NewCardStay:
            break;
    }
}

// One full trip: pile to lane start, along the lane, to the activation point, then to the
// graveyard. Besides the three lane timings it takes 0.25 + 0.12 + 0.1 = 0.47 seconds, the first
// two parts on the card clock and the pause on scaled time.
Engine::Task<void> BattleCardPresenter::RunLaneAsync(BattleCardPresenter* self, Engine::CancellationToken ct) {
    const BattleCardInitParam::Anchors& anchors = self->_initParam->AnchorsValue;
    BattleCardView* view = self->_view.Get();
    SoundUtil::Play(SoundId::SE_CardPut, false, SoundKind::SE);
    auto toLane = view->MoveToLaneAsync(self->Timing(&CardLaneTiming::ToLaneTime), anchors.LaneStart->Position(), ct);
    co_await toLane;
    ct.ThrowIfCancellationRequested();
    auto ride = view->MoveToLaneEndAsync(self->Timing(&CardLaneTiming::LaneMoveTime), anchors.LaneEnd->Position(), ct);
    co_await ride;
    ct.ThrowIfCancellationRequested();
    auto toActivate = view->MoveToActivateAsync(kToActivateTime, anchors.Activate->Position(), ct);
    co_await toActivate;
    ct.ThrowIfCancellationRequested();
    // Fires once the card has arrived and grown, and before the shake, so the effect and the shake
    // follow the same moment.
    self->_model->Activate();
    auto shake = view->ShakeAsync(kShakeTime, ct);
    co_await shake;
    ct.ThrowIfCancellationRequested();
    auto pause = Engine::Async::Delay(kAfterShakeWait, Engine::DelayType::Scaled, ct);
    co_await pause;
    ct.ThrowIfCancellationRequested();
    // Worked out only now, so a position index or deck size changed during the ride still counts.
    const Engine::Vector3 graveyard = PilePosition(anchors.Graveyard.Get(), self->_model->GetStackOffset(true));
    auto toGraveyard = view->MoveToGraveyardAsync(self->Timing(&CardLaneTiming::ToGraveyardTime), graveyard, ct);
    co_await toGraveyard;
    ct.ThrowIfCancellationRequested();
    self->_model->SetState(BattleCardState::Graveyard);
}

Engine::Task<void> BattleCardPresenter::ReturnToDeckAsync(BattleCardPresenter* self, Engine::CancellationToken ct) {
    // Read once at the start: the card's new position index must be set before the state becomes
    // ReturnDeck.
    const Engine::Vector3 deck =
        PilePosition(self->_initParam->AnchorsValue.Deck.Get(), self->_model->GetStackOffset(false));
    SoundUtil::Play(SoundId::SE_CardFlip, false, SoundKind::SE);
    auto toDeck = self->_view->MoveToDeckAsync(self->Timing(&CardLaneTiming::ToDeckTime), deck, ct);
    co_await toDeck;
    ct.ThrowIfCancellationRequested();
    self->_model->SetState(BattleCardState::InDeck);
}

Engine::Task<void> BattleCardPresenter::MoveToNewCardSlotAsync(BattleCardPresenter* self,
                                                               Engine::CancellationToken ct) {
    auto move = self->_view->MoveToNewCardAsync(self->_initParam->AnchorsValue.NewCard->Position(), ct);
    co_await move;
    ct.ThrowIfCancellationRequested();
    // Set only on arrival, so NewCardStay means the card is at rest in the slot.
    self->_model->SetState(BattleCardState::NewCardStay);
}
