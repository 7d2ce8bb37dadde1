/*
 * Passes HP readings to the inner gauge and switches the whole game object on or off. A missing
 * gauge or label is skipped.
 */
#include "game/boss_challenge/BossHpGaugeView.h"

#include "engine/core/GameObject.h"

void BossHpGaugeView::SetGauge(int hp, float ratio, bool keepDamage) {
    if (HpGaugeView* gauge = _gauge.Get()) gauge->SetGauge(hp, ratio, keepDamage);
}

void BossHpGaugeView::Show() {
    GetGameObject()->SetActive(true);
}

void BossHpGaugeView::Hide() {
    GetGameObject()->SetActive(false);
}

void BossHpGaugeView::SetText(BossHpGaugeTextKind kind, const std::string& text) {
    const auto index = static_cast<size_t>(kind);
    // A negative kind becomes a huge size_t, so this one check covers both ends.
    if (index >= _texts.size()) return;
    if (Engine::Text* label = _texts[index].Get()) label->SetText(text);
}
