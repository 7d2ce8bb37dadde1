/*
 * Reads a whole file into the string of a shared object, and gives a null pointer when the file
 * cannot be opened.
 */
#include "framework/services/TextAsset.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace BrelFramework::Fw {

std::shared_ptr<TextAsset> TextAsset::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Engine::Log::Error("Text asset not found: " + path.string());
        return nullptr;
    }
    std::stringstream text;
    // An empty file puts no characters in and sets the stream's fail state, yet the result is
    // still an asset with empty text, not null.
    text << in.rdbuf();
    auto asset = std::make_shared<TextAsset>();
    asset->text = text.str();
    return asset;
}

}  // namespace BrelFramework::Fw
