#pragma once

#include <memory>
#include <string_view>

namespace Engine {

class AssetCatalog;
class SpriteAtlas;

// The catalogue's name for pictures read from image files (SVG or PNG).
inline constexpr std::string_view kSpriteAssetType = "Sprite";

// Lets catalogue entries of type "Sprite" load: from `atlas` when it holds the file's picture (rasterised when
// the project was built; by default the build's own atlas), otherwise by decoding the file. A file that does not
// decode fails its load with an AssetException.
void RegisterSpriteAssetType(AssetCatalog& catalog);
void RegisterSpriteAssetType(AssetCatalog& catalog, std::shared_ptr<SpriteAtlas> atlas);

}  // namespace Engine
