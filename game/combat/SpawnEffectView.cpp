/*
 * Plays a short swell and fade, then destroys its own GameObject.
 */
#include "game/combat/SpawnEffectView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void SpawnEffectView::Update() {
    elapsed += Engine::Time::DeltaTime();
    // At 0.3 s r is 0.5, giving scale 1.0 and alpha 0.5. The cap ends a late frame at exactly
    // scale 1.4 and alpha 0.
    const float r = std::min(elapsed / Duration, 1.0f);
    const float scale = 0.6f + 0.8f * r;
    GetTransform()->SetLocalScale({scale, scale, 1.0f});
    if (_image) {
        Engine::Color c = _image->GetColor();
        c.a = 1.0f - r;
        _image->SetColor(c);
    }
    if (r >= 1.0f) Engine::Object::Destroy(GetGameObject());
}
