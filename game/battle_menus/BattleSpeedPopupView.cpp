#include "game/battle_menus/BattleSpeedPopupView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiEventStream.h"
#include "game/app/UiTextTable.h"

Engine::Text* BattleSpeedPopupView::TextOf(BattleSpeedPopupTextKind kind) const {
    const auto i = static_cast<size_t>(kind);
    return i < _texts.size() ? _texts[i].Get() : nullptr;
}

Engine::Observable<Engine::Unit> BattleSpeedPopupView::OnAdButtonClicked() {
    return Engine::UiEventStream<Engine::Unit>(_adButton.Get(), &ButtonView::onClick);
}

Engine::Observable<Engine::Unit> BattleSpeedPopupView::OnCloseButtonClicked() {
    return Engine::UiEventStream<Engine::Unit>(_closeButton.Get(), &ButtonView::onClick);
}

void BattleSpeedPopupView::Show() {
    GetGameObject()->SetActive(true);
}

void BattleSpeedPopupView::Hide() {
    GetGameObject()->SetActive(false);
}

void BattleSpeedPopupView::Start() {
    const auto set = [this](BattleSpeedPopupTextKind kind, const std::string& text) {
        if (Engine::Text* t = TextOf(kind)) t->SetText(text);
    };
    set(BattleSpeedPopupTextKind::Title, UiTextTable::GetText(UiTextKey::BattleSpeedUp));
    set(BattleSpeedPopupTextKind::Explanation1, UiTextTable::GetText(UiTextKey::BattleSpeedUpExplanation01));
    set(BattleSpeedPopupTextKind::Explanation2, UiTextTable::GetText(UiTextKey::BattleSpeedUpExplanation02));
    set(BattleSpeedPopupTextKind::Speed, kSpeedText);
    if (ButtonView* b = _adButton.Get()) b->SetButtonText(0, UiTextTable::GetText(UiTextKey::Claim));
    if (ButtonView* b = _closeButton.Get()) b->SetButtonText(0, UiTextTable::GetText(UiTextKey::NoThanks));
}
