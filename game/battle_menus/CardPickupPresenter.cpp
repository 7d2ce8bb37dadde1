/*
 * Runs a showing of the card pickup from offer to pick. A change of Visibility starts a coroutine
 * that looks up the candidates, makes or reuses their cards and opens the view; taps keep one card
 * selected, and OK reports it through the model and hides. Cards arrive asynchronously, so
 * _showing and the cancellation token tell a resumed coroutine whether it still owns the window.
 * _cards has a slot for each shown candidate, empty where a card failed, in the order of the
 * model's CandidateCardIds, so one index serves both.
 */
#include "game/battle_menus/CardPickupPresenter.h"

#include <fmt/format.h>

#include <string>

#include "engine/async/OperationCanceledException.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reactive/AddTo.h"
#include "game/app/ApplicationManager.h"
#include "game/app/BattleSaveData.h"
#include "game/app/SaveDataService.h"
#include "game/battle_menus/CardPickupView.h"
#include "game/battle_shared/BattlePhaseModel.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/cards/ISelectCardFactory.h"
#include "game/cards/ReadCardListModel.h"
#include "game/cards/SelectCardInitParam.h"
#include "game/cards/SelectCardModel.h"
#include "game/cards/SelectCardView.h"
#include "game/cards/ToggleModel.h"
#include "game/master/CardPickupSettings.h"
#include "game/services/AdsManager.h"
#include "game/services/GameRemoteConfig.h"
#include "game/services/GameTimeScale.h"
#include "game/services/PlayTimeCounter.h"
#include "game/services/SoundUtil.h"

namespace {

// The input mask over the preparation of a showing: lowered however the preparation ends, except when the
// scope has ended, as the scene change that ends it holds the mask itself.
class ProcessingMaskHold {
public:
    explicit ProcessingMaskHold(Engine::CancellationToken ct) : _ct(std::move(ct)) { Set(true); }
    ~ProcessingMaskHold() {
        if (!_ct.IsCancellationRequested()) Release();
    }
    ProcessingMaskHold(const ProcessingMaskHold&) = delete;
    ProcessingMaskHold& operator=(const ProcessingMaskHold&) = delete;

    void Release() {
        // Lowers the mask at most once. After an explicit Release the destructor must not lower it
        // again, as someone else may have raised it since.
        if (!_held) return;
        _held = false;
        Set(false);
    }

private:
    static void Set(bool show) {
        if (ApplicationManager* app = ApplicationManager::Instance()) app->SetProcessingMask(show);
    }

    Engine::CancellationToken _ct;
    bool _held = true;
};

// Gives Cards() something to refer to while no cards exist; being static, the list outlives the
// call.
const std::vector<CardPickupPresenter::Card>& NoCards() {
    static const std::vector<CardPickupPresenter::Card> none;
    return none;
}

}  // namespace

CardPickupPresenter::CardPickupPresenter(Engine::Ref<CardPickupView> view, std::shared_ptr<CardPickupModel> model,
                                         std::shared_ptr<ReadCardListModel> readCardListModel,
                                         std::shared_ptr<ISelectCardFactory> selectCardFactory,
                                         std::shared_ptr<BattlePhaseModel> battlePhaseModel,
                                         std::shared_ptr<PlayTimeCounter> playTimeCounter,
                                         std::shared_ptr<BattlePlayTimeCounter> battlePlayTimeCounter,
                                         std::shared_ptr<SaveDataService> saveDataService,
                                         std::shared_ptr<ToggleModel> toggleModel)
    : _view(std::move(view)),
      _model(std::move(model)),
      _readCardListModel(std::move(readCardListModel)),
      _selectCardFactory(std::move(selectCardFactory)),
      _battlePhaseModel(std::move(battlePhaseModel)),
      _playTimeCounter(std::move(playTimeCounter)),
      _battlePlayTimeCounter(std::move(battlePlayTimeCounter)),
      _saveDataService(std::move(saveDataService)),
      _toggleModel(std::move(toggleModel)) {
    CardPickupView* v = _view.Get();
    // These five are needed for any showing. The deck list, the play time counters and the save
    // are checked where they are used, so without them the window still works.
    if (!v || !_model || !_selectCardFactory || !_battlePhaseModel || !_toggleModel) {
        Engine::Log::Error("The card pickup is missing its view, its model or a service");
        return;
    }
    // Skip(1) drops the value delivered on subscribing, so the initial Hide does not count as a
    // change. The subscription ends with the view.
    Engine::AddTo(_model->Visibility.Skip(1).Subscribe(
                      [this](const CardPickupVisibility& visibility) { OnVisibilityChanged(visibility); }),
                  v);
    // No Skip here: the current state may arrive at once, and with no cards yet it has no effect.
    // ShowAsync applies it again when the cards are there.
    Engine::AddTo(_toggleModel->IsOnProperty().Subscribe([this](const bool& on) { ApplyDetailToggle(on); }), v);
}

CardPickupPresenter::~CardPickupPresenter() {
    Dispose();
}

const std::vector<CardPickupPresenter::Card>& CardPickupPresenter::Cards() const {
    return _cards ? *_cards : NoCards();
}

void CardPickupPresenter::OnVisibilityChanged(CardPickupVisibility visibility) {
    if (_disposed) return;
    // Counts hidings as well as showings. If showing 1 is still making cards when a hiding raises
    // this to 2, its coroutine resumes with 1, sees the difference and stops.
    ++_showing;
    if (visibility == CardPickupVisibility::Hide) {
        HideWindow();
        HoldNormalSpeed(false);
        return;
    }
    HoldNormalSpeed(true);
    // A pick is made anew at every showing.
    _selectedIndex = -1;
    // A bonus showing counts as rare too: ShowForBonus passes true for both, so it also gets the
    // rare sound.
    ShowOrCloseAsync(visibility != CardPickupVisibility::Show, visibility == CardPickupVisibility::ShowForBonus,
                     _showing)
        .Forget();
}

// Wraps ShowAsync so that a failure closes the pickup and does not leave the battle waiting for a
// pick.
Engine::Task<void> CardPickupPresenter::ShowOrCloseAsync(bool rare, bool bonus, int showing) {
    std::string failure;
    try {
        Engine::Task<void> show = ShowAsync(rare, bonus, showing);
        co_await show;
    } catch (const Engine::OperationCanceledException&) {
        // Cancellation means the scope has ended, not that the showing failed, so it is neither
        // logged nor answered with a Hide.
        throw;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure.empty()) co_return;
    Engine::Log::Error("The card pickup could not show its cards (" + failure + "); it closes without a pick");
    // Closed, the pickup hands the battle back; only the showing that failed, a newer one stands.
    if (!_disposed && showing == _showing) _model->Hide();
}

Engine::Task<void> CardPickupPresenter::ShowAsync(bool rare, bool bonus, int showing) {
    const Engine::CancellationToken ct = _cts.Token();
    // Held by a local, so early returns and exceptions lower the mask as well.
    ProcessingMaskHold mask(ct);

    std::vector<Candidate> candidates;
    std::vector<int> shownIds;
    // A reference to the model's own list. The ids to show are gathered apart, and the list is
    // replaced only after the loop that walks it.
    const std::vector<int>& offered = _model->CandidateCardIds;
    for (size_t i = 0; i < offered.size(); ++i) {
        CardData::Ptr card = CardData::GetById(offered[i]);
        if (!card) {
            Engine::Log::Error(
                fmt::format("The card pickup skips candidate {}, which the catalogue does not know", offered[i]));
            continue;
        }
        shownIds.push_back(card->Id);
        // Keeps the place in the original offer, which decides the locked card. If offer 0 is
        // unknown, offer 1 is shown at place 0 but still counts as 1 for the lock.
        candidates.push_back({std::move(card), static_cast<int>(i)});
    }
    // The pick is reported by its place among the cards shown.
    if (shownIds.size() != offered.size()) _model->CandidateCardIds = shownIds;
    if (candidates.empty()) {
        Engine::Log::Error("The card pickup has no candidate to show");
        // Lowered before Hide and not at the end of the function, because Hide runs its listeners
        // within the call.
        mask.Release();
        _model->Hide();
        co_return;
    }

    // Cards are still present when one showing follows another with no hiding between. With an
    // equal count they take the new ids in place; otherwise they are destroyed and made anew.
    if (_cards && _cards->size() == candidates.size()) {
        for (size_t i = 0; i < candidates.size(); ++i)
            if (const auto& card = (*_cards)[i].first) {
                // Clears the old selection, matching the _selectedIndex already reset to -1.
                card->Unselect();
                card->SetCard(candidates[i].card->Id, candidates[i].card->LevelUpCardId);
            }
    } else {
        HideWindow();
        // The candidates are copied into the coroutine, as their count is needed here again once
        // the window opens.
        Engine::Task<void> create = CreateCardsAsync(candidates, showing);
        co_await create;
        // The token, a local copy, is tested before the member: once cancelled, the presenter may
        // no longer exist. A newer showing owns the window and the mask's later use, so this one
        // leaves without touching the view.
        if (ct.IsCancellationRequested() || showing != _showing) co_return;
        if (!HasAnyCard()) {
            // A window with no card could never be closed.
            Engine::Log::Error("The card pickup made none of its cards; it closes without a pick");
            mask.Release();
            _model->Hide();
            co_return;
        }
    }

    const bool offerAd = IsAdOffered();
    mask.Release();
    if (CardPickupView* view = _view.Get()) {
        // Stays empty when there is no offer.
        CardPickupView::Action onAd;
        if (offerAd) onAd = [this] { OnRewardedAd(); };
        view->Show(
            bonus, static_cast<int>(candidates.size()), [this] { return OnOk(); }, [this] { OnCardList(); },
            std::move(onAd));
    }
    // The switch may have been turned while there were no cards to receive it.
    ApplyDetailToggle(_toggleModel->IsOn());
    if (rare) SoundUtil::Play(SoundId::SE_RareCardPickUp, false, SoundKind::SE);
}

// Makes the cards one after another and fills their slots in order. It stops at the first resume
// that finds the scope ended or the showing replaced.
Engine::Task<void> CardPickupPresenter::CreateCardsAsync(std::vector<Candidate> candidates, int showing) {
    const Engine::CancellationToken ct = _cts.Token();
    CardPickupView* view = _view.Get();
    if (!view) co_return;
    Engine::RectTransform* root = view->CardRoot();
    // One scale for the whole row, chosen by the number shown, not by how many cards succeed.
    const Engine::Vector3 scale = candidates.size() == 3 ? kScaleThree : kScaleOther;
    // All slots exist from the start, so a failed card leaves a gap and does not shift the others:
    // if the middle one of three fails, slots 0 and 2 are filled and their indexes still match the
    // candidate list.
    _cards.emplace(candidates.size());
    for (size_t i = 0; i < candidates.size(); ++i) {
        const int index = static_cast<int>(i);
        Engine::Task<ISelectCardFactory::Created> create =
            _selectCardFactory->CreateAsync(SelectCardInitParam(candidates[i].card, index, root, scale, false), ct);
        ISelectCardFactory::Created created = co_await create;
        // Tested before any member is read, since the presenter may be gone by the time the
        // factory answers.
        if (ct.IsCancellationRequested()) co_return;
        const std::shared_ptr<SelectCardModel> card = created.first;
        if (showing != _showing || !_cards) {
            // A newer showing or a hiding has taken over: this card is not wanted.
            if (card) card->RequestSelfDestroy();
            co_return;
        }
        if (!card) {
            Engine::Log::Error(fmt::format("The card pickup could not make a card of {}", candidates[i].card->Id));
            continue;
        }
        (*_cards)[i] = created;
        // Both subscriptions are tied to the card's view, so they end with the card and need no
        // clean-up when the row is replaced.
        if (SelectCardView* alive = created.second.Get()) {
            Engine::AddTo(card->Clicked.Subscribe([this](const int& clicked) { OnCardClicked(clicked); }), alive);
            Engine::AddTo(
                card->StateChanged.Subscribe([this](const SelectCardModel::StateChange&) { OnCardStateChanged(); }),
                alive);
        }
        // Compared with the place in the offer, not on screen. The card starts locked with its
        // unlock button showing, and OnOk refuses it until it is unlocked.
        if (candidates[i].offeredIndex == kLockedIndex) {
            card->SetLock(true);
            card->SetUnlockButtonVisible(true);
        }
    }
}

// Slots can exist and still all be empty, so the vector's size alone does not answer this.
bool CardPickupPresenter::HasAnyCard() const {
    if (_cards)
        for (const Card& card : *_cards)
            if (card.first) return true;
    return false;
}

// Needs at least one game over. With one, wave 3 offers the ad regardless of the remote switch,
// while wave 2 follows the switch and offers nothing when no remote config is available. Without a
// game over, wave 3 offers nothing either.
bool CardPickupPresenter::IsAdOffered() const {
    if (_battlePhaseModel->GameOverCount() <= 0) return false;
    if (_battlePhaseModel->WaveNo() == 3) return true;
    const GameRemoteConfig* remote = ApplicationManager::RemoteConfig();
    return remote && remote->IsPickupLevelUpAdEnabled();
}

// Keeps the selection to one card. With card 0 selected, a tap on card 1 records index 1, enables
// OK and unselects card 0; the state change this causes finds card 1 selected and leaves OK
// enabled.
void CardPickupPresenter::OnCardClicked(int index) {
    if (_disposed || !_cards || index < 0 || index >= static_cast<int>(_cards->size())) return;
    CardPickupView* view = _view.Get();
    _selectedIndex = index;
    if (view) view->Select();
    for (size_t i = 0; i < _cards->size(); ++i)
        if (static_cast<int>(i) != index)
            if (const auto& other = (*_cards)[i].first) other->Unselect();
    // Also with no other card to unselect, a tap that deselected leaves OK disabled.
    const auto& tapped = (*_cards)[static_cast<size_t>(index)].first;
    if (view && !(tapped && tapped->IsSelected())) view->UnSelect();
}

// Disables OK once no card is selected, whichever way the selection was lost; a tap is not the
// only way, as cards can also be unselected from code.
void CardPickupPresenter::OnCardStateChanged() {
    if (_disposed || !_cards) return;
    for (const Card& card : *_cards)
        if (card.first && card.first->IsSelected()) return;
    if (CardPickupView* view = _view.Get()) view->UnSelect();
}

// Returns true when the pick is accepted and false when nothing was taken, in which case the
// window stays as it is.
bool CardPickupPresenter::OnOk() {
    // The masked button may still be pressed: only a selected, unlocked card of this showing is taken.
    if (_disposed || !_cards || _selectedIndex < 0 || _selectedIndex >= static_cast<int>(_cards->size())) return false;
    const auto& [card, cardView] = (*_cards)[static_cast<size_t>(_selectedIndex)];
    SelectCardView* view = cardView.Get();
    // The view is required besides the model because the pick carries its position and scale.
    if (!card || !view || !card->IsSelected() || card->IsLocked.Value()) return false;
    // The position is in world space and the scale is the card's own local one. Both are read
    // before the window closes and its cards are destroyed.
    const Engine::Vector3 position = view->GetTransform()->Position();
    const Engine::Vector3 scale = view->GetTransform()->LocalScale();
    _model->NotifyPicked(_selectedIndex, position, scale);
    // Comes after the report: hiding runs HideWindow through Visibility, which empties _cards.
    // From here on `card` and `cardView` refer to destroyed slots and must not be used.
    _model->Hide();
    return true;
}

// Closes the view and destroys the cards. It also serves ShowAsync when the row has to be rebuilt,
// and a call with no cards just hides the view.
void CardPickupPresenter::HideWindow() {
    if (CardPickupView* view = _view.Get()) view->Hide();
    if (!_cards) return;
    // Moved out first: a card's end may call back here.
    std::vector<Card> cards = std::move(*_cards);
    // A moved-from optional still counts as filled. The reset makes the `!_cards` checks hold, so
    // a callback from a dying card returns early.
    _cards.reset();
    for (const Card& card : cards)
        if (card.first) card.first->RequestSelfDestroy();
}

void CardPickupPresenter::OnCardList() {
    if (!_disposed && _readCardListModel) _readCardListModel->Show();
}

// Starts the level-up ad. The reward can arrive after the scope has ended, so the callback carries
// its own token and tests it before using the presenter.
void CardPickupPresenter::OnRewardedAd() {
    if (_disposed) return;
    AdsManager* ads = ApplicationManager::AdsManager();
    if (!ads) return;
    // The battle save and both counters may be missing; zeros are then passed and the ad is still
    // requested.
    const auto battle = _saveDataService ? _saveDataService->GetBattleSaveData() : nullptr;
    // Without a ready ad nothing happens and the offer stays.
    ads->ShowRewardedAd(RewardedAdPlacement::PickupLevelUp, _playTimeCounter ? _playTimeCounter->Seconds : 0,
                        _battlePlayTimeCounter ? _battlePlayTimeCounter->Seconds() : 0,
                        battle ? battle->BattleSpeedIndex() : 0, [this, alive = _cts.Token()] {
                            if (!alive.IsCancellationRequested()) LevelUpCandidates();
                        });
}

// Raises each card one level, or two by chance, and writes the new ids into the model. Empty slots
// are skipped and a card without a next level stays as it is.
void CardPickupPresenter::LevelUpCandidates() {
    if (_disposed || !_cards) return;
    // Without settings the chance of a second level is 0.
    const CardPickupSettings* settings = CardPickupSettings::Instance().get();
    std::vector<int>& ids = _model->CandidateCardIds;
    for (size_t i = 0; i < _cards->size(); ++i) {
        const auto& [card, cardView] = (*_cards)[i];
        if (!card) continue;
        CardData::Ptr next = CardData::GetById(card->NextLevelCardId);
        if (next) {
            // Goes by the rarity of the card one level up, not of the card now shown.
            const int percent =
                settings ? (next->IsRare ? settings->RewardLevel2UpRarePercent() : settings->RewardLevel2UpPercent())
                         : 0;
            // At 30 percent a draw of 29 passes and 30 does not; at 0 none passes, as the draws
            // start at 0. If the card two levels up is unknown, `next` keeps the single step.
            if (Engine::Random::Range(0, 100) < percent)
                if (CardData::Ptr twoUp = CardData::GetById(next->LevelUpCardId)) next = std::move(twoUp);
            card->SetCard(next->Id, next->LevelUpCardId);
            if (SelectCardView* view = cardView.Get()) view->PlayLevelUpParticle(0.0f);
        }
        // OK reports the card as it now stands.
        if (i < ids.size()) ids[i] = card->GetCardId();
    }
    // Hidden after the reward, so one showing gives one level-up.
    if (CardPickupView* view = _view.Get()) view->HideRewardedAdsButton();
}

// Passes the switch to the cards present now; those made later get it from ShowAsync.
void CardPickupPresenter::ApplyDetailToggle(bool on) {
    if (!_cards) return;
    for (const Card& card : *_cards)
        if (card.first) card.first->SetDetailButtonVisible(on);
}

// Keeps pushes and pops paired, at most one push outstanding. Going from Show straight to
// ShowForBonus asks twice but pushes once, and Dispose after a Hide does not pop again.
void CardPickupPresenter::HoldNormalSpeed(bool hold) {
    if (_holdsNormalSpeed == hold) return;
    _holdsNormalSpeed = hold;
    if (hold)
        GameTimeScale::PushNormalSpeed();
    else
        GameTimeScale::PopNormalSpeed();
}

void CardPickupPresenter::Dispose() {
    if (_disposed) return;
    // Set before cancelling, so handlers that run during the cancellation find the presenter
    // disposed and return.
    _disposed = true;
    _cts.Cancel();
    _cts.Dispose();
    // Gives the speed back if the scope ends while the window is open; otherwise the pushed normal
    // speed would outlast the pickup.
    HoldNormalSpeed(false);
}
