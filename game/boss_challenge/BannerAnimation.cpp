/*
 * Derives alpha and height from one elapsed time, so restarting only means setting that time back
 * to 0.
 */
#include "game/boss_challenge/BannerAnimation.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void BannerAnimation::OnEnable() {
    _time = 0.0f;
    _ended = false;
    Apply();
}

void BannerAnimation::Update() {
    if (_ended) return;
    _time += Engine::Time::UnscaledDeltaTime();
    Apply();
    if (_time < kDuration) return;
    // Set before the callback, so that a restart made from inside it is not marked as ended
    // afterwards.
    _ended = true;
    if (BannerView* view = _view.Get()) view->OnAnimationEnd();
}

void BannerAnimation::Apply() {
    const float in = std::clamp(_time / kInSeconds, 0.0f, 1.0f);
    // At 1.625 s this is (1.625 - 1.45) / 0.35 = 0.5, so the alpha is 0.5.
    const float out = std::clamp((_time - kInSeconds - kHoldSeconds) / kOutSeconds, 0.0f, 1.0f);
    if (Engine::CanvasGroup* group = _group.Get()) group->SetAlpha(in * (1.0f - out));
    if (Engine::Transform* body = _body.Get()) {
        // The band opens vertically from its middle line.
        const float eased = 1.0f - (1.0f - in) * (1.0f - in);
        body->SetLocalScale({1.0f, std::max(eased, 0.01f), 1.0f});
    }
}
