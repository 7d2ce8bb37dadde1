#include "game/battle/AutoRevivePopupView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiEventStream.h"
#include "game/app/UiTextTable.h"

Engine::Text* AutoRevivePopupView::TextOf(AutoRevivePopupTextKind kind) const {
    const auto i = static_cast<size_t>(kind);
    return i < _texts.size() ? _texts[i].Get() : nullptr;
}

Engine::Observable<Engine::Unit> AutoRevivePopupView::OnAdButtonClicked() {
    return Engine::UiEventStream<Engine::Unit>(_adButton.Get(), &ButtonView::onClick);
}

Engine::Observable<Engine::Unit> AutoRevivePopupView::OnCloseButtonClicked() {
    return Engine::UiEventStream<Engine::Unit>(_closeButton.Get(), &ButtonView::onClick);
}

void AutoRevivePopupView::Show() {
    GetGameObject()->SetActive(true);
}

void AutoRevivePopupView::Hide() {
    GetGameObject()->SetActive(false);
}

void AutoRevivePopupView::Start() {
    SetText(AutoRevivePopupTextKind::Title, UiTextTable::GetText(UiTextKey::Revive) + kTitleSuffix);
    SetText(AutoRevivePopupTextKind::Explanation1, UiTextTable::GetText(UiTextKey::ReviveExplanation01));
    SetText(AutoRevivePopupTextKind::Explanation2, UiTextTable::GetText(UiTextKey::ReviveExplanation02));
    if (ButtonView* b = _adButton.Get()) b->SetButtonText(0, UiTextTable::GetText(UiTextKey::Claim));
    if (ButtonView* b = _closeButton.Get()) b->SetButtonText(0, UiTextTable::GetText(UiTextKey::NoThanks));
}

void AutoRevivePopupView::SetText(AutoRevivePopupTextKind kind, const std::string& text) {
    if (Engine::Text* t = TextOf(kind)) t->SetText(text);
}
