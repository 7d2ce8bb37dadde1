/*
 * Connects a card face's view, its model and the saved card book. The constructor places and fills
 * the view, then subscribes it to the model, so later changes run from the model to the view.
 * Experience gains and rank-ups also go from the model to the book entry, and a rank-up or a new
 * card id reads the entry back into the model. Subscriptions are tied to the view, and Dispose
 * ends the model with the presenter.
 */
#include "game/cards/CardViewPresenter.h"

#include <fmt/format.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/reactive/AddTo.h"
#include "game/app/ApplicationManager.h"
#include "game/app/CardBookSaveData.h"
#include "game/cards/CardPowerRule.h"
#include "game/master/MasterManager.h"

CardViewPresenter::CardViewPresenter(Engine::Ref<CardView> view, std::shared_ptr<CardViewModel> model,
                                     std::shared_ptr<CardViewInitParam> initParam,
                                     std::shared_ptr<CardDetailModel> cardDetail, std::shared_ptr<CardLaneModel> lane,
                                     std::shared_ptr<SaveDataService> saveData)
    : _view(std::move(view)),
      _model(std::move(model)),
      _initParam(std::move(initParam)),
      _cardDetail(std::move(cardDetail)),
      _lane(std::move(lane)),
      _saveData(std::move(saveData)),
      _card(_initParam->CardDataValue) {
    CardView* view_ = _view.Get();
    // The plain pointer names the object that the subscriptions are tied to; _view itself can be
    // reset later by a destroy request.
    const CardView* owner = view_;
    view_->SetParent(_initParam->Parent.Get(), false);
    view_->AddObjectToRoot(_initParam->Extra.Get());
    view_->SetIndex(_initParam->Index);
    view_->Setup(*_card);
    view_->SetPower(CardPowerRule::BasePower(*_card));

    Engine::AddTo(_model->CardId.Subscribe([this](int id) { OnCardIdChanged(id); }), owner);
    BindToView(_model->Focused, &CardView::SetFocus);
    BindToView(_model->SellingPriceVisible, &CardView::SetSellingPriceVisible);
    BindToView(_model->KeepVisible, &CardView::SetKeepVisible);
    Engine::AddTo(_model->DestroyRequested.Subscribe([this](const Engine::Unit&) {
        if (_view) _view->DestroySelf();
        // With the reference empty, values the model still sends are dropped by the check in
        // BindToView.
        _view.Reset();
    }),
                  owner);
    BindToView(_model->DetailButtonVisible, &CardView::SetDetailButtonVisible);
    BindToView(_model->RareEffectVisible, &CardView::SetRareEffectVisible);
    BindToView(_model->Locked, &CardView::SetLockVisible);
    BindToView(_model->AdditivePower, &CardView::SetAdditivePower);
    // A plain callback that captures this, not a subscription tied to the view, so Dispose has to
    // clear it by hand.
    view_->OnRootScaleChanged = [this](Engine::Vector3 scale) { _model->RootScale = scale; };
    if (Engine::Button* button = view_->DetailButton())
        Engine::AddTo(button->OnClickAsObservable().Subscribe([this](const Engine::Unit&) { OnDetailButtonClicked(); }),
                      owner);
    BindToView(_model->Power, &CardView::SetPower);
    // Goes through the model so that Power is recomputed and can reach the view by the binding
    // just made.
    _model->SetBasePower(CardPowerRule::BasePower(*_card));
    // For such a card the lane's total level replaces the base power at each change. Without a
    // lane the card's own base power stays.
    if (CardPowerRule::FollowsTotalCardLevel(*_card) && _lane)
        Engine::AddTo(_lane->TotalCardLevelChanged().Subscribe([this](int level) { _model->SetBasePower(level); }),
                      owner);
    BindToView(_model->Rank, &CardView::SetRank);
    Engine::AddTo(_model->RankUpRequested.Subscribe([this](int rank) { OnRankUp(rank); }), owner);
    Engine::AddTo(_model->ExperienceChanged.Subscribe([this](int exp) { OnExperienceChanged(exp); }), owner);
}

void CardViewPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _cancellation.Cancel();
    _cancellation.Dispose();
    if (_view) _view->OnRootScaleChanged = nullptr;
    _model->Dispose();
}

void CardViewPresenter::OnCardIdChanged(int cardId) {
    CardData::Ptr card = CardData::GetById(cardId);
    if (!card) {
        Engine::Log::Error(fmt::format("CardViewPresenter: card {} is not in the catalogue; the face keeps card {}",
                                       cardId, _card->Id));
        return;
    }
    // The card must be swapped before RefreshFromCardBook, which works out power and hit count
    // from _card.
    _card = std::move(card);
    if (_view) _view->Setup(*_card);
    RefreshFromCardBook(cardId);
}

// Looks up the experience for a rank and gives -1 when the application, the master data, the table
// or the row is absent.
int CardViewPresenter::ExpToRank(int rank) {
    const ApplicationManager* app = ApplicationManager::Instance();
    const MasterManager* masters = app ? app->MasterManager() : nullptr;
    const auto& table = masters ? masters->CardRankMaster() : nullptr;
    const CardRankMasterRow* row = table ? table->GetRow(rank, false) : nullptr;
    return row ? row->Exp : -1;
}

// Finds the saved entry of a card. A null operation makes a miss silent, for plain reads; a caller
// about to store passes the words that the error names.
std::shared_ptr<CardBookEntry> CardViewPresenter::FindEntry(int cardId, const char* operation) const {
    std::shared_ptr<CardBookSaveData> book = _saveData ? _saveData->GetCardBookSaveData() : nullptr;
    std::shared_ptr<CardBookEntry> entry = book ? book->GetEntry(cardId) : nullptr;
    if (!entry && operation)
        Engine::Log::Error(
            fmt::format("CardViewPresenter: card {} has no card book entry; {} is not stored", cardId, operation));
    return entry;
}

void CardViewPresenter::RefreshFromCardBook(int cardId) {
    std::shared_ptr<CardBookEntry> entry = FindEntry(cardId, nullptr);
    if (!entry) return;
    const int rank = entry->Rank.Value();
    // The book's repair holds saved ranks to the ladder; this only keeps the next rank's lookup defined.
    const int nextRank = rank < std::numeric_limits<int>::max() ? rank + 1 : rank;
    // The threshold and the experience are set before the rank, so a listener to Rank finds both
    // already matching it.
    _model->ExpToNextRank.SetValue(ExpToRank(nextRank));
    _model->SetExperience(entry->Exp);
    _model->Rank.SetValue(rank);
    _model->SetBasePower(CardPowerRule::BasePower(*_card));
    _model->SetPowerBonus(CardPowerRule::PowerBonus(*_card, rank));
    _model->HitCount.SetValue(CardPowerRule::HitCount(*_card, rank));
}

// Raising rank 1 to 2 sets the threshold to that of rank 3 and the experience to 0, so any surplus
// is dropped. The model changes first: without a book entry the face still shows the new rank, and
// only the storing is skipped.
void CardViewPresenter::OnRankUp(int newRank) {
    _model->ExpToNextRank.SetValue(ExpToRank(newRank + 1));
    _model->SetExperience(0);
    _model->Rank.SetValue(newRank);
    std::shared_ptr<CardBookEntry> entry = FindEntry(_model->GetCardId(), "the rank-up");
    if (!entry) return;
    entry->Rank.SetValue(newRank);
    entry->Exp = 0;
    // _saveData needs no check here, since FindEntry returns an entry only when it is set.
    _saveData->GetCardBookSaveData()->StoreEntry(*entry);
    // Reading the entry back also brings the power bonus and the hit count to the new rank.
    RefreshFromCardBook(entry->CardId);
}

void CardViewPresenter::OnExperienceChanged(int experience) {
    std::shared_ptr<CardBookEntry> entry = FindEntry(_model->GetCardId(), "the experience");
    if (!entry) return;
    // The value is the new total from AddExperience, not the amount gained, so it replaces the
    // stored one.
    entry->Exp = experience;
    _saveData->GetCardBookSaveData()->StoreEntry(*entry);
}

void CardViewPresenter::OnDetailButtonClicked() {
    if (!_cardDetail) return;
    // The id is set before Show so that the detail opens on this face's card.
    _cardDetail->SetCardId(_model->GetCardId());
    _cardDetail->Show();
}
