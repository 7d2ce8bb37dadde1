/*
 * Writes the colour and the whole number into the label, or does nothing without one.
 */
#include "game/combat/DamageTextView.h"

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "game/combat/CombatArithmetic.h"

namespace {
constexpr const char* kNumberFormat = "{}";
}

void DamageTextView::SetDamageValue(float value, bool isCritical) {
    Engine::Text* text = _damageText.Get();
    if (!text) return;
    text->SetColor(ColorFor(isCritical));
    // 12.9 is shown as 12.
    text->SetText(fmt::format(fmt::runtime(kNumberFormat), CombatArithmetic::Truncate(value)));
}
