#include "game/services/UIParticleScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

void UIParticleScaler::Reset() {
    _uiParticle = GetComponent<Engine::UIParticle>();
}

void UIParticleScaler::Start() {
    Engine::UIParticle* particle = _uiParticle.Get();
    if (!particle) return;
    Engine::Canvas* canvas = GetGameObject()->GetComponentInParent<Engine::Canvas>();
    if (!canvas) return;
    const float scale = canvas->GetTransform()->LocalScale().x;
    // A canvas squashed to nothing would give an infinite scale: leave the renderer as it is.
    if (scale == 0.0f) return;
    particle->SetScale(1.0f / scale);
}
