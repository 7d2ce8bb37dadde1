#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class GameObject;
class Scene;

enum class AssetKind { Data, File, Template, Scene };

// How to turn a file into an object of one C++ type. Owners of a type register it (a master table its JSON
// reader, the audio module its clip loader); the catalogue names types by these names.
struct AssetType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<void>(const nlohmann::json&)> readJson;
    std::function<std::shared_ptr<void>(const std::filesystem::path&)> loadFile;
};

// Where the asset of one key comes from.
struct CatalogEntry {
    std::string key;
    AssetKind kind = AssetKind::Data;
    std::string type;            // an AssetType name; "GameObject" for templates, "Scene" for scenes
    std::filesystem::path path;  // data and file assets: relative to the assets root
    std::function<GameObject*()> buildTemplate;
    std::function<void(Scene&)> buildScene;
};

// The keys the asset system knows, and the types it can read. Keys map to entries and are never used as
// paths; every path comes from an entry and must stay inside the assets root.
class AssetCatalog {
public:
    static constexpr std::string_view kTemplateType = "GameObject";
    static constexpr std::string_view kSceneType = "Scene";

    AssetCatalog();

    void SetRoot(std::filesystem::path root) { _root = std::move(root); }
    const std::filesystem::path& Root() const { return _root; }

    // A type read from a JSON document. Registering a name again replaces its reader; one name never stands
    // for two C++ types (std::logic_error).
    template <class T>
    void RegisterDataType(std::string name, std::function<std::shared_ptr<T>(const nlohmann::json&)> reader);
    // The same through nlohmann's from_json for T.
    template <class T>
    requires std::is_default_constructible_v<T>
    void RegisterDataType(std::string name);
    // A type loaded from a file of its own format (sprites, clips, fonts).
    template <class T>
    void RegisterFileType(std::string name, std::function<std::shared_ptr<T>(const std::filesystem::path&)> loader);
    const AssetType* FindType(std::string_view name) const;
    const AssetType* FindType(std::type_index type) const;
    // The registered name of a C++ type, or its own name when none is registered.
    std::string TypeName(std::type_index type) const;

    // Each Add refuses (with an error logged, naming the key) an empty or taken key and a path that is absolute
    // or climbs out of the root; the first entry of a key stays.
    bool AddData(std::string key, std::string type, const std::string& path);
    bool AddFile(std::string key, std::string type, const std::string& path);
    // `build` makes the template with GameObject::CreateTemplate and returns it.
    bool AddTemplate(std::string key, std::function<GameObject*()> build);
    // `build` fills the scene named `name`, which is created not running; objects made with GameObject::Create
    // land in it.
    bool AddScene(std::string name, std::function<void(Scene&)> build);
    // Adds the entries of a catalogue document {"entries": [{"key", "kind": "data"|"file", "type", "path"}]}.
    // A document of the wrong shape throws AssetException; a bad entry is refused and logged. Returns the number
    // of entries added.
    int AddFromJson(const nlohmann::json& document, std::string_view source);

    const CatalogEntry* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    size_t Count() const { return _entries.size(); }

    // The file of an entry. Throws AssetException when no root is set or when the file, with links followed,
    // lies outside the root.
    std::filesystem::path Resolve(const CatalogEntry& entry) const;
    // A relative path that names something strictly inside its root, judged on the text alone.
    static bool IsSafeRelativePath(const std::filesystem::path& path);

private:
    void AddType(std::string name, std::type_index type,
                 std::function<std::shared_ptr<void>(const nlohmann::json&)> readJson,
                 std::function<std::shared_ptr<void>(const std::filesystem::path&)> loadFile);
    bool Add(CatalogEntry entry);

    std::filesystem::path _root;
    std::map<std::string, CatalogEntry, std::less<>> _entries;
    std::map<std::string, AssetType, std::less<>> _types;
    std::unordered_map<std::type_index, std::string> _typeNames;
};

template <class T>
void AssetCatalog::RegisterDataType(std::string name, std::function<std::shared_ptr<T>(const nlohmann::json&)> reader) {
    AddType(
        std::move(name), typeid(T),
        [reader = std::move(reader)](const nlohmann::json& j) -> std::shared_ptr<void> { return reader(j); }, nullptr);
}

template <class T>
requires std::is_default_constructible_v<T>
void AssetCatalog::RegisterDataType(std::string name) {
    RegisterDataType<T>(std::move(name), [](const nlohmann::json& j) {
        auto value = std::make_shared<T>();
        j.get_to(*value);
        return value;
    });
}

template <class T>
void AssetCatalog::RegisterFileType(std::string name,
                                    std::function<std::shared_ptr<T>(const std::filesystem::path&)> loader) {
    AddType(
        std::move(name), typeid(T), nullptr,
        [loader = std::move(loader)](const std::filesystem::path& p) -> std::shared_ptr<void> { return loader(p); });
}

}  // namespace Engine
