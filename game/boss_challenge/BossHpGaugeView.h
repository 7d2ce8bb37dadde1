#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/battle_shared/HpGaugeView.h"

enum class BossHpGaugeTextKind : int {
    HP = 0,
};

// The boss's HP bar over the battle field: the battle's HP gauge (current bar, trailing damage bar from 0, HP
// number) shown and hidden as a whole.
class BossHpGaugeView : public Engine::Component {
public:
    BossHpGaugeView() = default;
    BossHpGaugeView(const BossHpGaugeView& other) = default;

    void SetGaugeView(HpGaugeView* gauge) { _gauge = gauge; }
    // Indexed by BossHpGaugeTextKind.
    void SetTexts(std::vector<Engine::Ref<Engine::Text>> texts) { _texts = std::move(texts); }
    HpGaugeView* Gauge() const { return _gauge.Get(); }

    void SetGauge(int hp, float ratio, bool keepDamage);
    void Show();
    void Hide();
    void SetText(BossHpGaugeTextKind kind, const std::string& text);

private:
    Engine::Ref<HpGaugeView> _gauge;
    std::vector<Engine::Ref<Engine::Text>> _texts;
};
