#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/combat/IDamageValueView.h"

// A floating damage number: white, or yellow for a critical hit.
class DamageTextView : public Engine::Component, public IDamageValueView {
public:
    static constexpr Engine::Color kNormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Engine::Color kCriticalColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    DamageTextView() = default;
    DamageTextView(const DamageTextView& other) : Component(other), _damageText(other._damageText) {}

    void SetText(Engine::Text* text) { _damageText = text; }
    Engine::Text* DamageText() const { return _damageText.Get(); }

    static Engine::Color ColorFor(bool isCritical) { return isCritical ? kCriticalColor : kNormalColor; }
    // The value is shown as a whole number, truncated toward zero (NaN and values beyond the int range saturate).
    void SetDamageValue(float value, bool isCritical) override;

private:
    Engine::Ref<Engine::Text> _damageText;
};
