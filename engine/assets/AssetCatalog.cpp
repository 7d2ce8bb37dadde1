/*
 * Maps asset keys to entries that say where each asset comes from, and type names to the readers
 * that can load them. The public Add functions and AddFromJson all pass through the private Add,
 * which holds the rules an entry must meet, while type registration passes through AddType.
 * Lookups return null for an unknown key or type. Resolve turns a data or file entry into a path
 * on disk and needs the root to be set first. Paths are checked twice: as text when added, and
 * with links followed when resolved.
 */
#include "engine/assets/AssetCatalog.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "engine/assets/AssetException.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Engine {

namespace {

// The demangler allocates its result with malloc, so it is copied into a string and released with
// free, which accepts null. A name that cannot be demangled is returned as it is.
std::string Demangle(const char* name) {
    int status = 0;
    char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && plain ? plain : name;
    std::free(plain);
    return out;
}

const char* KindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Data:
            return "data";
        case AssetKind::File:
            return "file";
        case AssetKind::Template:
            return "template";
        case AssetKind::Scene:
            return "scene";
    }
    return "?";
}

}  // namespace

// These two get a name for TypeName but no AssetType, since templates and scenes are built by
// functions and not read. FindType therefore returns null for both.
AssetCatalog::AssetCatalog() {
    _typeNames.emplace(typeid(GameObject), std::string(kTemplateType));
    _typeNames.emplace(typeid(Scene), std::string(kSceneType));
}

// Registers a type or adds to one already there. One name may gain a JSON reader and a file loader
// in separate calls, provided the C++ type is the same.
void AssetCatalog::AddType(std::string name, std::type_index type,
                           std::function<std::shared_ptr<void>(const nlohmann::json&)> readJson,
                           std::function<std::shared_ptr<void>(const std::filesystem::path&)> loadFile) {
    if (name.empty() || name == kTemplateType || name == kSceneType)
        throw std::logic_error("The asset type name '" + name + "' is empty or reserved");
    auto it = _types.find(name);
    if (it == _types.end()) {
        it = _types.emplace(name, AssetType{name, type, nullptr, nullptr}).first;
    } else if (it->second.type != type) {
        throw std::logic_error("The asset type name '" + name + "' is taken by " + Demangle(it->second.type.name()));
    }
    // A null function leaves the earlier one in place, so registering a file loader does not wipe
    // out the JSON reader.
    if (readJson) it->second.readJson = std::move(readJson);
    if (loadFile) it->second.loadFile = std::move(loadFile);
    // The first name registered for a C++ type stays the one reported, even if the type is later
    // registered under a second name. The name is moved only here because the steps above still
    // read it.
    _typeNames.try_emplace(type, std::move(name));
}

const AssetType* AssetCatalog::FindType(std::string_view name) const {
    auto it = _types.find(name);
    return it == _types.end() ? nullptr : &it->second;
}

// Goes from type to name to AssetType, so a type registered under several names yields the readers
// of its first name.
const AssetType* AssetCatalog::FindType(std::type_index type) const {
    auto it = _typeNames.find(type);
    return it == _typeNames.end() ? nullptr : FindType(it->second);
}

std::string AssetCatalog::TypeName(std::type_index type) const {
    auto it = _typeNames.find(type);
    return it != _typeNames.end() ? it->second : Demangle(type.name());
}

bool AssetCatalog::IsSafeRelativePath(const std::filesystem::path& path) {
    if (path.empty() || path.has_root_name() || path.has_root_directory()) return false;
    // Normalising folds inner steps before the test: "a/../b" becomes "b" and passes, while
    // "a/../../b" becomes "../b" and is refused. After this any remaining climb stands at the
    // front, so looking at the first part is enough.
    const std::filesystem::path normal = path.lexically_normal();
    // "a/.." normalises to ".", which is the root itself and not something inside it.
    if (normal.empty() || normal == ".") return false;
    const auto first = normal.begin();
    return first != normal.end() && *first != "..";
}

bool AssetCatalog::Add(CatalogEntry entry) {
    if (entry.key.empty()) {
        Log::Error("Asset catalogue: an entry without a key was refused");
        return false;
    }
    if (_entries.count(entry.key)) {
        Log::Error("Asset catalogue: the key '" + entry.key + "' is taken; the later entry was refused");
        return false;
    }
    if ((entry.kind == AssetKind::Data || entry.kind == AssetKind::File) && !IsSafeRelativePath(entry.path)) {
        Log::Error("Asset catalogue: the path '" + entry.path.string() + "' of '" + entry.key +
                   "' is not a relative path inside the assets root; the entry was refused");
        return false;
    }
    if (entry.kind == AssetKind::Template && !entry.buildTemplate) {
        Log::Error("Asset catalogue: the template '" + entry.key + "' has no builder; the entry was refused");
        return false;
    }
    if (entry.kind == AssetKind::Scene && !entry.buildScene) {
        Log::Error("Asset catalogue: the scene '" + entry.key + "' has no builder; the entry was refused");
        return false;
    }
    // The key is copied out first because the entry, which keeps its own copy, is moved in the
    // same call.
    std::string key = entry.key;
    _entries.emplace(std::move(key), std::move(entry));
    return true;
}

bool AssetCatalog::AddData(std::string key, std::string type, const std::string& path) {
    return Add(CatalogEntry{std::move(key), AssetKind::Data, std::move(type), std::filesystem::path(path), {}, {}});
}

bool AssetCatalog::AddFile(std::string key, std::string type, const std::string& path) {
    return Add(CatalogEntry{std::move(key), AssetKind::File, std::move(type), std::filesystem::path(path), {}, {}});
}

bool AssetCatalog::AddTemplate(std::string key, std::function<GameObject*()> build) {
    return Add(CatalogEntry{std::move(key), AssetKind::Template, std::string(kTemplateType), {}, std::move(build), {}});
}

bool AssetCatalog::AddScene(std::string name, std::function<void(Scene&)> build) {
    return Add(CatalogEntry{std::move(name), AssetKind::Scene, std::string(kSceneType), {}, {}, std::move(build)});
}

// A document of the wrong shape throws before anything is added. A bad entry is only logged and
// skipped, so the good entries around it still go in.
int AssetCatalog::AddFromJson(const nlohmann::json& document, std::string_view source) {
    const std::string where(source);
    if (!document.is_object() || !document.contains("entries") || !document["entries"].is_array())
        throw AssetException("The asset catalogue " + where + " is not an object with an \"entries\" array");
    int added = 0;
    int index = 0;
    for (const nlohmann::json& item : document["entries"]) {
        // The index counts refused entries too, so the logged number is the position in the array,
        // from zero.
        const std::string at = where + " entry " + std::to_string(index++);
        // A missing member and one that is not a string both read as empty, so the single check
        // below covers them.
        auto text = [&item](const char* member) -> std::string {
            auto it = item.find(member);
            return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        if (!item.is_object()) {
            Log::Error("Asset catalogue: " + at + " is not an object; refused");
            continue;
        }
        const std::string key = text("key");
        const std::string kind = text("kind");
        const std::string type = text("type");
        const std::string path = text("path");
        // Templates and scenes cannot come from a document, as they need a builder function.
        if (key.empty() || type.empty() || path.empty() || (kind != "data" && kind != "file")) {
            Log::Error("Asset catalogue: " + at + " needs a key, a kind (data or file), a type and a path; refused");
            continue;
        }
        // A duplicate key or a path that leaves the root is refused inside Add and does not count.
        const bool ok = kind == "data" ? AddData(key, type, path) : AddFile(key, type, path);
        if (ok) ++added;
    }
    return added;
}

// Entries live in map nodes, so the returned pointer stays good when more entries are added.
const CatalogEntry* AssetCatalog::Find(std::string_view key) const {
    auto it = _entries.find(key);
    return it == _entries.end() ? nullptr : &it->second;
}

std::filesystem::path AssetCatalog::Resolve(const CatalogEntry& entry) const {
    if (entry.kind != AssetKind::Data && entry.kind != AssetKind::File)
        throw AssetException("The asset '" + entry.key + "' is a " + KindName(entry.kind) + ", not a file");
    if (_root.empty()) throw AssetException("No assets root is set; cannot load '" + entry.key + "'");
    std::error_code ec;
    // The root is made canonical as well, so that a link in the root's own path does not make its
    // files look as if they lay elsewhere. A file that does not exist can still resolve, because
    // only the existing leading part has to be followed.
    const std::filesystem::path root = std::filesystem::weakly_canonical(_root, ec);
    if (ec) throw AssetException("The assets root '" + _root.string() + "' cannot be read: " + ec.message());
    const std::filesystem::path full = std::filesystem::weakly_canonical(root / entry.path, ec);
    if (ec) throw AssetException("The file of '" + entry.key + "' cannot be resolved: " + ec.message());
    // Links inside the root may still point out of it.
    const std::filesystem::path inside = full.lexically_relative(root);
    // With a root of /assets, a link that leads to /other/x gives "../other/x" and is refused. An
    // entry that resolves to the root itself gives "." and is refused too.
    if (!IsSafeRelativePath(inside))
        throw AssetException("The file of '" + entry.key + "' lies outside the assets root");
    return full;
}

}  // namespace Engine
