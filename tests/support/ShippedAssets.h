#pragma once

#include <cstdlib>
#include <filesystem>

namespace Testing {

// The game's assets folder in the source tree: the one the test runner names, else the one beside tests/.
inline std::filesystem::path ShippedAssets() {
    const char* assets = std::getenv("VESSIN_ASSETS");
    return assets ? std::filesystem::path(assets) : std::filesystem::path(__FILE__).parent_path() / "../../assets";
}

}  // namespace Testing
