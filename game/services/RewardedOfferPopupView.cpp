/*
 * Fills in the popup's words when it starts, shows and hides its object, and turns the clicks of
 * its two buttons into observables. The buttons and texts are set from outside before Start, which
 * finds the texts by position.
 */
#include "game/services/RewardedOfferPopupView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiEventStream.h"
#include "game/services/UiTextTable.h"

Engine::Text* RewardedOfferPopupView::TextAt(size_t index) const {
    // An index past the end and a text that has been destroyed both give null, which SetTextAt
    // quietly skips.
    return index < _texts.size() ? _texts[index].Get() : nullptr;
}

void RewardedOfferPopupView::SetTextAt(size_t index, const std::string& text) {
    if (Engine::Text* t = TextAt(index)) t->SetText(text);
}

Engine::Observable<Engine::Unit> RewardedOfferPopupView::OnAdButtonClicked() {
    return Engine::UiEventStream<Engine::Unit>(_adButton.Get(), &ButtonView::onClick);
}

Engine::Observable<Engine::Unit> RewardedOfferPopupView::OnCloseButtonClicked() {
    return Engine::UiEventStream<Engine::Unit>(_closeButton.Get(), &ButtonView::onClick);
}

void RewardedOfferPopupView::Show() {
    GetGameObject()->SetActive(true);
}

void RewardedOfferPopupView::Hide() {
    GetGameObject()->SetActive(false);
}

void RewardedOfferPopupView::Start() {
    // Indexes 0 to 2 follow the order of RewardedOfferPopup::Texts. The suffix is appended as a C
    // string, so it must not be null.
    SetTextAt(0, UiTextTable::GetText(_offerTexts.title) + _offerTexts.titleSuffix);
    SetTextAt(1, UiTextTable::GetText(_offerTexts.explanation1));
    SetTextAt(2, UiTextTable::GetText(_offerTexts.explanation2));
    if (ButtonView* b = _adButton.Get()) b->SetButtonText(0, UiTextTable::GetText(UiTextKey::Claim));
    if (ButtonView* b = _closeButton.Get()) b->SetButtonText(0, UiTextTable::GetText(UiTextKey::NoThanks));
}
