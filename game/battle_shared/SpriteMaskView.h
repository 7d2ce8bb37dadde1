#pragma once

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/Mask.h"

// Sizes a sprite mask to a layout rect: the mask's own rect is one unit square, scaled to the target's size
// once the layout has given the target a width.
class SpriteMaskView : public Engine::Component {
public:
    SpriteMaskView() = default;
    SpriteMaskView(const SpriteMaskView& other) = default;

    void SetSpriteMask(Engine::Mask* mask) { _spriteMask = mask; }
    void SetSpriteRectTransform(Engine::RectTransform* rect) { _spriteRectTransform = rect; }
    void SetSizeSyncTarget(Engine::RectTransform* rect) { _sizeSyncTarget = rect; }
    bool IsDone() const { return _isDone; }

    void Update() override;

private:
    Engine::Ref<Engine::Mask> _spriteMask;
    Engine::Ref<Engine::RectTransform> _spriteRectTransform;
    Engine::Ref<Engine::RectTransform> _sizeSyncTarget;
    bool _isDone = false;
};
