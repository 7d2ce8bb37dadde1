/*
 * Shuts the four battle layers off from all 32 layers, themselves included, then opens the three
 * pairs that should meet. A new pairing has to be listed in kMeet or it stays shut.
 */
#include "game/combat/CombatLayers.h"

#include <utility>

#include "engine/core/LayerMask.h"
#include "engine/physics2d/Physics2D.h"

void CombatLayers::Setup() {
    constexpr int kLayers[] = {PlayerAttack, PlayerBody, EnemyBody, EnemyAttack};
    Engine::LayerMask::SetLayerName(PlayerAttack, "PlayerAttack");
    Engine::LayerMask::SetLayerName(PlayerBody, "PlayerBody");
    Engine::LayerMask::SetLayerName(EnemyBody, "EnemyBody");
    Engine::LayerMask::SetLayerName(EnemyAttack, "EnemyAttack");
    for (int layer : kLayers)
        for (int other = 0; other < 32; ++other) Engine::Physics2D::IgnoreLayerCollision(layer, other, true);
    constexpr std::pair<int, int> kMeet[] = {
        {PlayerAttack, EnemyBody}, {PlayerAttack, EnemyAttack}, {EnemyAttack, PlayerBody}};
    // Has to follow the loop above, which would switch these pairs off again.
    for (const auto& [a, b] : kMeet) Engine::Physics2D::IgnoreLayerCollision(a, b, false);
}
