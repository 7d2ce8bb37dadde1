/*
 * Runs an effect's fade and particle stop on two timers. Begin starts both at once; when the delay
 * timer ends, StartFade puts the fade itself in the same _fadeTimer slot.
 */
#include "game/combat/PlayerAnchoredMotion.h"

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/battle_shared/GameClocks.h"
#include "game/services/ProgressTimer.h"

namespace {
// Both timers are given this function as their time source, so they advance with the combat clock.
float CombatDelta() {
    return GameClocks::CombatClock().DeltaTime();
}
}  // namespace

// The timers stop with the token, which fires when the attack object is destroyed, before this motion goes.
void PlayerAnchoredMotion::Begin() {
    Engine::Image* image = view ? view->AttackImage() : nullptr;
    if (image) _imageColor = image->GetColor();
    _fadeTimer = ProgressTimer::Start(
        kFadeDelay, ct, nullptr, [this] { StartFade(); }, CombatDelta);
    _particleTimer = ProgressTimer::Start(
        kParticleSeconds, ct, nullptr,
        [this] {
            if (view) view->StopParticle();
        },
        CombatDelta);
}

void PlayerAnchoredMotion::StartFade() {
    Engine::Image* image = view ? view->AttackImage() : nullptr;
    if (!image) return;
    // Copied with the image reference so that the progress callback uses nothing of this motion.
    // Alpha runs from 1 down: progress 0.25 gives 0.75.
    const Engine::Color color = _imageColor;
    Engine::Ref<Engine::Image> target(image);
    _fadeTimer = ProgressTimer::Start(
        kFadeSeconds, ct,
        [target, color](float progress) {
            if (Engine::Image* i = target.Get()) i->SetColor({color.r, color.g, color.b, 1.0f - progress});
        },
        nullptr, CombatDelta);
}
