#include "engine/render/SpriteAssets.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/render/Sprite.h"

namespace Engine {

void RegisterSpriteAssetType(AssetCatalog& catalog) {
    // A null sprite (already logged by the decoder) becomes the load's failure in the asset system.
    catalog.RegisterFileType<Sprite>(std::string(kSpriteAssetType),
                                     [](const std::filesystem::path& path) { return Sprite::Load(path.string()); });
}

}  // namespace Engine
