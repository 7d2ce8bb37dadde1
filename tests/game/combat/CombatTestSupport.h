#pragma once

#include <vector>

#include "engine/async/DestroyToken.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/battle_shared/GameClocks.h"
#include "game/combat/IProjectileView.h"
#include "game/combat/ProjectileCollisionEvent.h"
#include "game/services/GameTimeScale.h"
#include "support/EngineFixture.h"

namespace Testing {

// A projectile's view for the motions alone: a plain object with an image, counting particle stops.
class FakeProjectileView : public Engine::Component, public IProjectileView {
public:
    Engine::RectTransform* SelfTransform() const override { return GetRectTransform(); }
    Engine::Image* AttackImage() const override { return GetComponent<Engine::Image>(); }
    CardActionKind AttackType() const override { return CardActionKind::Attack; }
    void StopParticle() override { ++particleStops; }
    int particleStops = 0;
};

// The battle's statics start clean and end clean.
class CombatFixture : public EngineFixture {
protected:
    CombatFixture() { ResetClocks(); }
    ~CombatFixture() override { ResetClocks(); }
    static void ResetClocks() {
        GameClocks::ResetAll();
        GameTimeScale::ClearPause();
        GameTimeScale::ClearNormalSpeed();
        GameTimeScale::SetBaseSpeed(1.0f);
    }
};

}  // namespace Testing
