#pragma once

#include <string_view>

namespace Engine {

class AssetCatalog;

// The catalogue's name for pictures read from image files (SVG or PNG).
inline constexpr std::string_view kSpriteAssetType = "Sprite";

// Lets catalogue entries of type "Sprite" load through Sprite::Load. A file that does not decode fails its
// load with an AssetException.
void RegisterSpriteAssetType(AssetCatalog& catalog);

}  // namespace Engine
