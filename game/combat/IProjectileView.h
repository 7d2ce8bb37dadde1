#pragma once

#include "game/master/CardPalette.h"

namespace Engine {
class RectTransform;
class Image;
}  // namespace Engine

// What a motion may touch of its attack.
class IProjectileView {
public:
    virtual ~IProjectileView() = default;
    // The transform the motion moves.
    virtual Engine::RectTransform* SelfTransform() const = 0;
    // The image the player-anchored motion fades; may be null.
    virtual Engine::Image* AttackImage() const = 0;
    virtual CardActionKind AttackType() const = 0;
    virtual void StopParticle() = 0;
};
