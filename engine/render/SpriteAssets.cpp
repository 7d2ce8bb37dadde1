/*
 * Hooks sprite loading into an asset catalogue: the one-argument overload passes the build's own
 * atlas to the other, which registers a loader that reads the whole file and tries the atlas
 * before decoding.
 */
#include "engine/render/SpriteAssets.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/DurableFile.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace Engine {

void RegisterSpriteAssetType(AssetCatalog& catalog) {
    RegisterSpriteAssetType(catalog, SpriteAtlas::BuiltIn());
}

void RegisterSpriteAssetType(AssetCatalog& catalog, std::shared_ptr<SpriteAtlas> atlas) {
    // A null sprite (already logged by the decoder) becomes the load's failure in the asset system.
    catalog.RegisterFileType<Sprite>(
        std::string(kSpriteAssetType), [atlas = std::move(atlas)](const std::filesystem::path& path) {
            // The bytes serve both routes: they are the key for the atlas lookup and the input for
            // the decoder.
            DurableFile::ReadResult read = DurableFile::Read(path);
            if (read.outcome != DurableFile::ReadOutcome::Read) {
                Log::Error("Texture: cannot read '" + path.string() + "'");
                return std::shared_ptr<Sprite>();
            }
            // A null atlas, which BuiltIn() can return, sends every file to the decoder.
            if (atlas)
                if (std::shared_ptr<Sprite> packed = atlas->Find(read.text.data(), read.text.size())) return packed;
            std::shared_ptr<Sprite> sprite =
                Sprite::Create(Texture::LoadFromMemory(read.text.data(), read.text.size(), path.string()));
            return sprite;
        });
}

}  // namespace Engine
