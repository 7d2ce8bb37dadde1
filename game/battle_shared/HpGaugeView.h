#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle_shared/IHpGauge.h"

enum class HpGaugeTextKind : int {
    HP = 0,
    Shield = 1,
};

// The HP bar of the player and of every enemy: the current bar jumps to the new share, the damage bar behind it
// follows by 0.005 of the width each frame (frames, not time: it ignores every clock).
class HpGaugeView : public Engine::Component, public IHpGauge {
public:
    static constexpr float kDamageStep = 0.005f;
    static constexpr const char* kHpFormat = "{}";
    static constexpr const char* kShieldFormat = "{}";

    HpGaugeView() = default;
    HpGaugeView(const HpGaugeView& other) = default;

    void SetCanvasGroup(Engine::CanvasGroup* group) { _canvasGroup = group; }
    void SetDamageGauge(Engine::Image* image) { _damageGauge = image; }
    void SetCurrentGauge(Engine::Image* image) { _currentGauge = image; }
    // Indexed by HpGaugeTextKind.
    void SetTexts(std::vector<Engine::Ref<Engine::Text>> texts) { _texts = std::move(texts); }
    void SetShieldObject(Engine::GameObject* object) { _shieldObject = object; }
    void SetAlwaysVisible(bool visible) { _isAlwaysVisible = visible; }

    float CurrentRatio() const { return _currentRatio; }
    float DamageRatio() const { return _damageRatio; }
    float GaugeWidth() const { return _gaugeWidth; }

    void SetGauge(int value, float ratio, bool keepDamageGauge) override;
    void SetShield(int shield) override;

    void Awake() override;
    void Update() override;

private:
    void Place(Engine::Image* gauge, float ratio) const;
    Engine::Text* TextOf(HpGaugeTextKind kind) const;

    // Read by every frame's update, which mostly finds them equal: first, where the update pass asks ahead.
    float _currentRatio = 0.0f;
    float _damageRatio = 0.0f;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    Engine::Ref<Engine::Image> _damageGauge;
    Engine::Ref<Engine::Image> _currentGauge;
    std::vector<Engine::Ref<Engine::Text>> _texts;
    Engine::Ref<Engine::GameObject> _shieldObject;
    bool _isAlwaysVisible = false;
    Engine::Ref<Engine::RectTransform> _rectTransform;
    float _gaugeWidth = 0.0f;
};
