/*
 * Passes layer collision settings to the current Physics2DWorld, turning layer names into indices
 * first.
 */
#include "engine/physics2d/Physics2D.h"

#include <string>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace Engine {

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // A pair already touching gets its exit calls at the next step, which no longer finds it.
    Physics2DWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics2D::IgnoreLayerCollision(std::string_view layer1, std::string_view layer2, bool ignore) {
    const int a = LayerMask::NameToLayer(layer1);
    const int b = LayerMask::NameToLayer(layer2);
    if (a < 0 || b < 0) {
        Log::Error("Physics2D: unknown layer '" + std::string(a < 0 ? layer1 : layer2) + "'");
        return false;
    }
    Physics2DWorld::Get().IgnoreLayerCollision(a, b, ignore);
    return true;
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    // An index outside 0..31 reads as ignored, because LayersMeet is false for it.
    return Physics2DWorld::Get().GetIgnoreLayerCollision(layer1, layer2);
}

}  // namespace Engine
