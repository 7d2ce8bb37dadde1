#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetHandle.h"
#include "engine/core/Runtime.h"

namespace Engine {

class Transform;

// The addressable asset system of a runtime: loads catalogue keys into shared assets, instantiates object
// templates, loads and unloads scenes. Work completes in the frame update of a later frame (before the tasks
// that wait for it resume), or at once through a handle's WaitForCompletion.
//
// A loaded key is held while any of its handles is unreleased, or any instance made from it lives; loading a
// held key again shares the same asset. The last release drops the system's hold; the asset itself lives on
// while code holds its shared pointer. A template nobody holds any more is destroyed by the next
// UnloadUnusedAssetsAsync (or non-additive scene load).
class AssetSystem : public RuntimeService {
public:
    AssetSystem();
    ~AssetSystem() override;
    AssetSystem(const AssetSystem&) = delete;
    AssetSystem& operator=(const AssetSystem&) = delete;

    // The current runtime's asset system (made on first use).
    static AssetSystem& Current();

    AssetCatalog& Catalog() { return _catalog; }
    const AssetCatalog& Catalog() const { return _catalog; }
    // The catalogue document that initialisation reads, relative to the assets root; when the file does not
    // exist only the entries added by code are known. Empty: read none.
    void SetCatalogFile(std::string relativePath) { _catalogFile = std::move(relativePath); }

    // Reads the catalogue document. Every other request waits for it (and starts it when nobody has).
    OperationHandle InitializeAsync();
    bool IsInitialized() const;

    template <class T>
    AssetHandle<T> LoadAssetAsync(const std::string& key) {
        return AssetHandle<T>(AcquireLoad(key));
    }
    // A load of whatever type the catalogue gives the key; see OperationHandle::Convert.
    OperationHandle LoadAssetAsync(const std::string& key);
    // Loads the template (held until the instance is destroyed) and copies it under `parent`, or into the active
    // scene without one.
    InstanceHandle InstantiateAsync(const std::string& key, Transform* parent = nullptr,
                                    bool instantiateInWorldSpace = false);
    // Destroys an instance made by InstantiateAsync; false (and nothing destroyed) for any other object.
    bool ReleaseInstance(GameObject* instance);

    // The scene's builder fills a new scene; with `activateOnLoad` it then starts (every Awake before any
    // Start), otherwise Runtime::StartScene starts it later. A non-additive load first unloads every loaded
    // scene except the persistent ones and becomes the active scene.
    SceneHandle LoadSceneAsync(const std::string& name, bool additive = false, bool activateOnLoad = true);
    OperationHandle UnloadSceneAsync(const SceneHandle& handle);
    OperationHandle UnloadSceneAsync(Scene* scene);
    // Kept by non-additive loads (the boot scene).
    void MarkPersistent(Scene* scene);

    // Gives a request back: a load drops its reference, an instantiation destroys its instance, a scene load
    // unloads its scene. Releasing twice logs an error and does nothing.
    void Release(const OperationHandle& handle);
    // Destroys the templates that nothing holds any more.
    OperationHandle UnloadUnusedAssetsAsync();

    // Requests that failed (a file missing or unreadable, a key unknown...), not counting those released before
    // they ran; and the message of the first.
    int FailedLoadCount() const { return _failedLoads; }
    const std::string& FirstLoadFailure() const { return _firstLoadFailure; }

    // Loads that read, decoded or built their asset (a load of a key already held shares it and is not one), and
    // the key of the last: what a scene that preloads its assets should see no more of once it runs.
    int LoadsRun() const { return _loadsRun; }
    const std::string& LastLoadRun() const { return _lastLoadRun; }

    // References held on the key: unreleased load handles plus live instances.
    int ReferenceCount(std::string_view key) const;

private:
    struct Held {
        std::shared_ptr<detail::AssetOperation> op;
        int references = 0;
    };

    std::shared_ptr<detail::AssetOperation> NewOperation(std::string key,
                                                         std::function<void(detail::AssetOperation&)> work);
    std::shared_ptr<detail::HandleTicket> NewTicket(detail::TicketKind kind,
                                                    std::shared_ptr<detail::AssetOperation> op);
    std::shared_ptr<detail::HandleTicket> AcquireLoad(const std::string& key);
    void ReleaseLoad(detail::HandleTicket& ticket);
    void StartInitialization();
    void EnsureInitialized();
    void Run(const std::shared_ptr<detail::AssetOperation>& op);
    void Tick();
    void LoadInto(detail::AssetOperation& op);
    void MakeInstance(detail::AssetOperation& op, const std::shared_ptr<detail::HandleTicket>& templateTicket,
                      const Ref<Transform>& parent, bool hadParent, bool worldSpace);
    void OnInstanceGone(const LifeBlock* life);
    void BuildScene(detail::AssetOperation& op, const std::shared_ptr<detail::HandleTicket>& ticket, bool additive,
                    bool activate);
    void UnloadScenesForSingleLoad();
    std::shared_ptr<detail::AssetOperation> FailedOperation(std::string key, std::string message);
    void ParkTemplate(std::shared_ptr<LifeBlock> life);
    void DestroyUnusedTemplates();

    friend void detail::CompleteNow(const detail::HandleTicket& ticket);

    std::shared_ptr<detail::AssetSystemLink> _link;
    AssetCatalog _catalog;
    std::string _catalogFile = "catalog.json";
    std::shared_ptr<detail::AssetOperation> _init;
    std::unordered_map<std::string, Held> _held;
    std::vector<std::shared_ptr<detail::AssetOperation>> _queue;
    std::unordered_map<const LifeBlock*, std::shared_ptr<detail::HandleTicket>> _instances;
    std::unordered_map<Scene*, std::shared_ptr<detail::HandleTicket>> _scenes;
    std::unordered_set<Scene*> _persistent;
    std::vector<std::shared_ptr<LifeBlock>> _unusedTemplates;
    Runtime::HookId _hook = 0;
    int _failedLoads = 0;
    std::string _firstLoadFailure;
    int _loadsRun = 0;
    std::string _lastLoadRun;
};

}  // namespace Engine
