/*
 * Drives the card pickup window's widgets and passes its button taps to the actions given with the
 * latest showing. Start wires the buttons once; the handlers look up the stored actions at tap
 * time, so Show can swap them without subscribing again. Show resets the window for a new set of
 * cards, and Select and UnSelect then decide whether OK can be pressed.
 */
#include "game/battle_menus/CardPickupView.h"

#include "engine/async/Async.h"
#include "engine/async/DestroyToken.h"
#include "engine/reactive/AddTo.h"
#include "engine/ui/UiEventStream.h"
#include "game/battle_menus/TextSlots.h"
#include "game/services/UiTextTable.h"

namespace {

// Takes the window as a Ref and looks it up again after the wait, since it may be gone a frame
// later.
Engine::Task<void> ShowWindowNextFrame(Engine::Ref<Engine::GameObject> window, Engine::CancellationToken ct) {
    co_await Engine::Async::NextFrame(ct);
    if (Engine::GameObject* w = window.Get()) w->SetActive(true);
}

}  // namespace

// A kind beyond the supplied labels gives null, so callers test the result before using it.
Engine::Text* CardPickupView::TextOf(CardPickupTextKind kind) const {
    const auto i = static_cast<size_t>(kind);
    return i < _texts.size() ? _texts[i].Get() : nullptr;
}

void CardPickupView::Start() {
    if (ButtonView* ok = _okButton.Get())
        Engine::AddTo(
            Engine::UiEventStream<Engine::Unit>(ok, &ButtonView::onClick).Subscribe([this](const Engine::Unit&) {
                OnOk();
            }),
            this);
    if (Engine::Button* list = _cardListButton.Get())
        Engine::AddTo(list->OnClickAsObservable().Subscribe([this](const Engine::Unit&) {
            if (_onCardList) _onCardList();
        }),
                      this);
    if (ButtonView* ad = _rewardedAdsButton.Get())
        Engine::AddTo(
            Engine::UiEventStream<Engine::Unit>(ad, &ButtonView::onClick).Subscribe([this](const Engine::Unit&) {
                if (_onRewardedAd) _onRewardedAd();
            }),
            this);
    GetGameObject()->SetActive(false);
    TextSlots::Set(_texts, CardPickupTextKind::HeaderTitle, UiTextTable::GetText(UiTextKey::CardPickup));
    TextSlots::Set(_texts, CardPickupTextKind::Button, UiTextTable::GetText(UiTextKey::Get));
    TextSlots::Set(_texts, CardPickupTextKind::RewardedAdsButton, UiTextTable::GetText(UiTextKey::AllCardLvUp));
}

void CardPickupView::OnOk() {
    // The block mask keeps a second tap off while the pick is handed over.
    if (!_onOk || !_onOk()) return;
    if (Engine::GameObject* mask = _blockMask.Get()) mask->SetActive(true);
}

void CardPickupView::Show(bool bonus, int cardCount, OkAction onOk, Action onCardList, Action onRewardedAd) {
    // A new showing has no pick yet, so OK stays disabled until Select is called.
    if (ButtonView* ok = _okButton.Get()) ok->SetInteractable(false);
    _onOk = std::move(onOk);
    _onCardList = std::move(onCardList);
    _onRewardedAd = std::move(onRewardedAd);
    GetGameObject()->SetActive(true);
    if (Engine::Text* title = TextOf(CardPickupTextKind::HeaderTitle)) title->GetGameObject()->SetActive(!bonus);
    if (Engine::Text* title = TextOf(CardPickupTextKind::HeaderTitleBonus)) title->GetGameObject()->SetActive(bonus);
    if (Engine::GameObject* mask = _blockMask.Get()) mask->SetActive(false);
    if (Engine::GameObject* window = _windowObject.Get()) window->SetActive(false);
    // Tests the field, not the parameter, which was moved from above and can no longer tell
    // whether an action was given.
    if (ButtonView* ad = _rewardedAdsButton.Get()) ad->GetGameObject()->SetActive(static_cast<bool>(_onRewardedAd));
    if (Engine::HorizontalLayoutGroup* layout = _horizontalLayoutGroup.Get())
        layout->SetSpacing(cardCount == 3 ? kSpacingThree : kSpacingOther);
    // Nobody awaits this task, so it carries the view's destroy token to end the wait if the view
    // goes first.
    ShowWindowNextFrame(_windowObject, Engine::GetCancellationTokenOnDestroy(this)).Forget();
}

void CardPickupView::Hide() {
    GetGameObject()->SetActive(false);
}

void CardPickupView::Select() {
    if (ButtonView* ok = _okButton.Get()) ok->SetInteractable(true);
}

void CardPickupView::UnSelect() {
    if (ButtonView* ok = _okButton.Get()) ok->SetInteractable(false);
}

void CardPickupView::HideRewardedAdsButton() {
    if (ButtonView* ad = _rewardedAdsButton.Get()) ad->GetGameObject()->SetActive(false);
}
