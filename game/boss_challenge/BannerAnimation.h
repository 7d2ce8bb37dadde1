#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/boss_challenge/BannerView.h"

// A banner's appearance: it grows in and fades in, holds, then fades out, and tells the view once when it is over.
// It starts again each time the banner is activated. It runs on unscaled time, so a paused battle does not hold
// the banner up.
class BannerAnimation : public Engine::Component {
public:
    static constexpr float kInSeconds = 0.25f;
    static constexpr float kHoldSeconds = 1.2f;
    static constexpr float kOutSeconds = 0.35f;
    static constexpr float kDuration = kInSeconds + kHoldSeconds + kOutSeconds;

    BannerAnimation() = default;
    BannerAnimation(const BannerAnimation& other) = default;

    void SetView(BannerView* view) { _view = view; }
    void SetGroup(Engine::CanvasGroup* group) { _group = group; }
    // The part that grows in (the band); the whole banner fades.
    void SetBody(Engine::Transform* body) { _body = body; }

    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    Engine::Ref<BannerView> _view;
    Engine::Ref<Engine::CanvasGroup> _group;
    Engine::Ref<Engine::Transform> _body;
    float _time = 0.0f;
    bool _ended = false;
};
