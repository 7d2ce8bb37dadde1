/*
 * Passes the enemies' layer setup on to the combat's common one.
 */
#include "game/combat/EnemyLayers.h"

#include "engine/core/LayerMask.h"
#include "engine/physics2d/Physics2D.h"

void EnemyLayers::Setup() {
    CombatLayers::Setup();
}
