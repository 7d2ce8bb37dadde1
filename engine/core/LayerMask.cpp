/*
 * Keeps one process-wide table of 32 names and translates between names, indices and bit masks by
 * scanning it. SetLayerName changes what later lookups return.
 */
#include "engine/core/LayerMask.h"

#include <array>

namespace Engine {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Slots without a name, such as 3 at start, hold empty strings, so an empty name would
    // otherwise match one of them.
    if (name.empty()) return kNoLayer;
    auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (names[i] == name) return i;
    return kNoLayer;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[layer] : std::string();
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) Names()[layer] = std::move(name);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // Layer 4 adds 16 and layer 5 adds 32, so "Water" with "UI" gives 48.
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

}  // namespace Engine
