#include "game/combat/EnemyLayers.h"

#include "engine/core/LayerMask.h"
#include "engine/physics2d/Physics2D.h"

void EnemyLayers::Setup() {
    Engine::LayerMask::SetLayerName(EnemyBody, "EnemyBody");
    Engine::LayerMask::SetLayerName(EnemyAttack, "EnemyAttack");
    Engine::Physics2D::IgnoreLayerCollision(EnemyAttack, EnemyBody);
    Engine::Physics2D::IgnoreLayerCollision(EnemyAttack, EnemyAttack);
    Engine::Physics2D::IgnoreLayerCollision(EnemyBody, EnemyBody);
}
