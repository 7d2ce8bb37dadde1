#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

// The 32 named layers. Layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI" are
// built in; the game names the others.
class LayerMask {
public:
    static constexpr int kNoLayer = -1;
    // The layer's index, or -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
    // A bit mask of the named layers (unknown names add nothing).
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace Engine
