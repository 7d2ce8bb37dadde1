/*
 * Polls each frame until the target has a positive width, then copies its size into the sprite's
 * scale once; later resizes are not followed.
 */
#include "game/battle_shared/SpriteMaskView.h"

#include "engine/core/RectTransform.h"

void SpriteMaskView::Update() {
    if (_isDone) return;
    Engine::RectTransform* target = _sizeSyncTarget.Get();
    if (!target) return;
    const Engine::Rect rect = target->GetRect();
    if (rect.width <= 0.0f) return;
    if (Engine::RectTransform* sprite = _spriteRectTransform.Get())
        sprite->SetLocalScale({rect.width, rect.height, 0.0f});
    _isDone = true;
}
