/*
 * Moves two bars over one track and writes the HP and shield texts. SetGauge places the current
 * bar at once and either places the damage bar with it or leaves a gap, which Update then closes
 * frame by frame. Both bars go through Place, which needs the width measured in SetGauge.
 */
#include "game/battle_shared/HpGaugeView.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/RectTransform.h"

void HpGaugeView::Awake() {
    _rectTransform = GetRectTransform();
}

Engine::Text* HpGaugeView::TextOf(HpGaugeTextKind kind) const {
    const auto index = static_cast<size_t>(kind);
    return index < _texts.size() ? _texts[index].Get() : nullptr;
}

void HpGaugeView::Place(Engine::Image* gauge, float ratio) const {
    if (!gauge) return;
    Engine::RectTransform* rect = gauge->GetRectTransform();
    if (!rect) return;
    // The bar slides left by the missing share: with a width of 748 and a ratio of 0.25, x is
    // -561. Both offsets get the same x, so the bar's width stays as it was.
    const float x = (1.0f - ratio) * -_gaugeWidth;
    rect->SetOffsetMin({x, rect->OffsetMin().y});
    rect->SetOffsetMax({x, rect->OffsetMax().y});
    // A filled bar shows only its share, the part of it still over the track.
    if (gauge->GetType() == Engine::Image::Type::Filled) gauge->SetFillAmount(ratio);
}

void HpGaugeView::SetGauge(int value, float ratio, bool keepDamageGauge) {
    // Hiding through alpha leaves the object active, so Update goes on running.
    if (Engine::CanvasGroup* group = _canvasGroup.Get())
        group->SetAlpha(_isAlwaysVisible || ratio < 1.0f ? 1.0f : 0.0f);
    // Measured at the first use rather than at creation, once the layout has given the bar its width.
    if (Engine::Mathf::Approximately(_gaugeWidth, 0.0f))
        if (Engine::Image* current = _currentGauge.Get())
            if (Engine::RectTransform* rect = current->GetRectTransform()) _gaugeWidth = rect->GetRect().width;
    _currentRatio = ratio;
    Place(_currentGauge.Get(), _currentRatio);
    if (!keepDamageGauge) {
        _damageRatio = _currentRatio;
        Place(_damageGauge.Get(), _damageRatio);
    }
    if (Engine::Text* text = TextOf(HpGaugeTextKind::HP)) text->SetText(fmt::format(kHpFormat, value));
}

void HpGaugeView::SetShield(int shield) {
    Engine::GameObject* shieldObject = _shieldObject.Get();
    if (!shieldObject) return;
    shieldObject->SetActive(shield > 0);
    if (shield <= 0) return;
    if (Engine::Text* text = TextOf(HpGaugeTextKind::Shield)) text->SetText(fmt::format(kShieldFormat, shield));
}

void HpGaugeView::Update() {
    if (Engine::Mathf::Approximately(_damageRatio, _currentRatio)) return;
    const float gap = _currentRatio - _damageRatio;
    // The last step snaps to the target, since a full step would overshoot and swing around it.
    // From 0.8 to 0.5 the bar needs about 60 frames.
    if (std::fabs(gap) <= kDamageStep)
        _damageRatio = _currentRatio;
    else
        _damageRatio += gap >= 0.0f ? kDamageStep : -kDamageStep;
    Place(_damageGauge.Get(), _damageRatio);
}
