// Asset keys named by the data, against the asset catalogue once it exists.

#include <map>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/render/Texture.h"
#include "tools/validate-data/CheckContext.h"

namespace ValidateData {
namespace {

constexpr const char* kCatalog = "catalog.json";

// Every file the catalogue names is there and decodes as its type: the game would find out only when it shows the
// sprite or plays the sound.
void CheckCatalogFiles(const Engine::Json& entries, const FileReader& read, ValidationReport& report) {
    // The decoders log their own reasons; the report says it once, in its own words.
    Engine::Log::SetConsoleEnabled(false);
    for (const auto& entry : entries) {
        if (!entry.is_object() || entry.value("kind", "") != "file") continue;
        const std::string path = entry.value("path", "");
        const std::string type = entry.value("type", "");
        if (path.empty()) continue;
        const std::optional<std::string> bytes = read(path);
        if (!bytes) {
            report.Error({kCatalog}, fmt::format("{} (\"{}\") is missing", path, entry.value("key", "")));
            continue;
        }
        const bool decodes =
            type == "Sprite"      ? Engine::Texture::LoadFromMemory(bytes->data(), bytes->size(), path) != nullptr
            : type == "AudioClip" ? Engine::AudioClip::LoadFromMemory(bytes->data(), bytes->size(), path) != nullptr
                                  : true;
        if (!decodes) report.Error({kCatalog}, fmt::format("{} does not decode as a {}", path, type));
    }
    Engine::Log::SetConsoleEnabled(true);
}

}  // namespace

void CheckAssets(CheckContext& ctx, const FileReader& read) {
    std::map<std::string, std::vector<const AssetUse*>> uses;
    for (const AssetUse& use : ctx.assets) uses[use.key].push_back(&use);

    std::optional<std::string> text = read(kCatalog);
    if (!text) {
        std::string keys;
        for (const auto& [key, where] : uses) keys += "\n    " + key;
        ctx.report.Note({kCatalog}, fmt::format("absent, so the {} asset keys the data names are not checked:{}",
                                                uses.size(), keys));
        return;
    }
    Engine::Json json;
    if (Engine::JsonStatus status = Engine::ParseJson(*text, json); !status) {
        ctx.report.Error({kCatalog}, fmt::format("does not read: {}", status.Message()));
        return;
    }
    auto entries = json.is_object() ? json.find("entries") : json.end();
    if (!json.is_object() || entries == json.end() || !entries->is_array()) {
        ctx.report.Error({kCatalog}, "is not an object with an \"entries\" array");
        return;
    }
    // Files and data come as entries; object templates built in code may be listed by key under "templates".
    std::set<std::string> known;
    for (const auto& entry : *entries)
        if (auto key = entry.is_object() ? entry.find("key") : entry.end(); key != entry.end() && key->is_string())
            known.insert(key->get<std::string>());
    if (auto templates = json.find("templates"); templates != json.end() && templates->is_array())
        for (const auto& key : *templates)
            if (key.is_string()) known.insert(key.get<std::string>());

    CheckCatalogFiles(*entries, read, ctx.report);

    for (const auto& [key, sites] : uses) {
        if (known.contains(key)) continue;
        ctx.report.Error(sites.front()->where,
                         sites.size() > 1
                             ? fmt::format("asset \"{}\" is not in {} (named {} times)", key, kCatalog, sites.size())
                             : fmt::format("asset \"{}\" is not in {}", key, kCatalog));
    }
}

}  // namespace ValidateData
