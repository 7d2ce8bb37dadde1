#pragma once

#include <string_view>

namespace Engine {

// The layer collision matrix of the current runtime's triggers, by layer index or by layer name (LayerMask).
class Physics2D {
public:
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    // False, with an error logged and nothing changed, when a name is not a layer's.
    static bool IgnoreLayerCollision(std::string_view layer1, std::string_view layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace Engine
