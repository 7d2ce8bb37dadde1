// Feeds arbitrary text to the asset catalogue reader as catalog.json, then resolves and loads every entry it
// took: every path stays inside the assets root, and a bad entry is refused rather than trusted.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/AssetException.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/json/Json.h"
#include "fuzz/FuzzSupport.h"

using namespace Engine;

namespace {

struct Note {
    std::string text;
};

}  // namespace

VESSIN_FUZZ_INIT(AssetCatalogFuzz) {
    Log::SetConsoleEnabled(false);
    const auto root = Fuzz::ScratchFolder() / "assets";
    std::filesystem::create_directories(root / "data");
    Fuzz::WriteFile(root / "data" / "note.json", R"({"text":"hello"})");
}

VESSIN_FUZZ_TARGET(AssetCatalogFuzz) {
    const auto root = Fuzz::ScratchFolder() / "assets";
    Fuzz::WriteFile(root / "catalog.json", std::string_view(reinterpret_cast<const char*>(data), size));
    Runtime runtime;
    AssetSystem& assets = AssetSystem::Current();
    assets.Catalog().SetRoot(root);
    assets.Catalog().RegisterDataType<Note>("Note", [](const nlohmann::json& j) {
        auto note = std::make_shared<Note>();
        note->text = j.value("text", "");
        return note;
    });
    OperationHandle init = assets.InitializeAsync();
    try {
        init.WaitForCompletion();
    } catch (const AssetException&) {
        return 0;  // a catalogue of the wrong shape fails the initialisation with its message
    }
    const auto canonicalRoot = std::filesystem::weakly_canonical(root);
    nlohmann::json document;
    ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), document);
    for (const auto& item : document["entries"]) {
        if (!item.is_object() || !item.contains("key") || !item["key"].is_string()) continue;
        const CatalogEntry* entry = assets.Catalog().Find(item["key"].get<std::string>());
        if (!entry) continue;
        try {
            const auto path = assets.Catalog().Resolve(*entry);
            const auto inside = path.lexically_relative(canonicalRoot);
            Fuzz::Check(!inside.empty() && *inside.begin() != "..");
        } catch (const AssetException&) {
        }
        OperationHandle load = assets.LoadAssetAsync(entry->key);
        try {
            load.WaitForCompletion();
        } catch (const std::exception&) {
        }
        assets.Release(load);
    }
    return 0;
}
