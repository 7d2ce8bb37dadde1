/*
 * Turns requests into queued operations and runs them on the frame update, or at once when a
 * handle is waited on or other work needs the result. Loads of a key share one operation in _held
 * with a reference count; an instance holds one of those references until it is destroyed, and a
 * built scene is tracked by its ticket in _scenes. Run moves an operation from pending to
 * succeeded or failed. When the last pointer to a template goes, the template is parked, and
 * DestroyUnusedTemplates destroys it later. Deleters and destroy listeners reach the system
 * through _link, which the destructor clears first.
 */
#include "engine/assets/AssetSystem.h"

#include <fstream>
#include <sstream>

#include "engine/assets/AssetException.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"

namespace Engine {

using detail::AssetOperation;
using detail::HandleTicket;
using detail::TicketKind;

namespace {

// Opens in binary so that the parser gets the bytes unchanged; what only names the document in
// error messages.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& what) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetException("The file of " + what + " (" + file.string() + ") cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json document;
    if (JsonStatus status = ParseJson(text.str(), document); !status)
        throw AssetException("The file of " + what + " (" + file.string() + ") is not valid JSON: " + status.Message());
    return document;
}

std::string Quoted(const std::string& key) {
    return "'" + key + "'";
}

}  // namespace

namespace detail {

// A finished operation returns before the link is looked at, so its handles still work after the
// system has gone; only pending work needs the system.
void CompleteNow(const HandleTicket& ticket) {
    if (!ticket.op || ticket.op->status != OperationStatus::Pending) return;
    auto link = ticket.system.lock();
    if (!link || !link->system)
        throw AssetException("The asset system that was to load " + Quoted(ticket.key) + " is gone");
    link->system->Run(ticket.op);
}

std::string TypeNameFor(const HandleTicket& ticket, std::type_index type) {
    auto link = ticket.system.lock();
    if (link && link->system) return link->system->Catalog().TypeName(type);
    return AssetCatalog().TypeName(type);
}

}  // namespace detail

AssetSystem::AssetSystem() : _link(std::make_shared<detail::AssetSystemLink>()) {
    _link->system = this;
    // Before the task scheduler's poll, so a task waiting for a load resumes in the frame it completes.
    _hook = Runtime::Current().AddHook(
        FramePhase::FrameUpdate, [this] { Tick(); }, -100);
}

AssetSystem::~AssetSystem() {
    // Must come first: the clears below can drop the last pointer to a template, whose deleter
    // calls back through the link and must then find no system to park it in.
    _link->system = nullptr;
    if (Runtime* rt = Runtime::TryCurrent()) rt->RemoveHook(_hook);
    // Work that never ran may hold its own ticket.
    for (auto& op : _queue) op->work = nullptr;
    _queue.clear();
    _held.clear();
    _instances.clear();
    _scenes.clear();
    _unusedTemplates.clear();
}

AssetSystem& AssetSystem::Current() {
    return Runtime::Current().GetService<AssetSystem>();
}

// ---- operations

std::shared_ptr<AssetOperation> AssetSystem::NewOperation(std::string key, std::function<void(AssetOperation&)> work) {
    auto op = std::make_shared<AssetOperation>();
    op->key = std::move(key);
    op->work = std::move(work);
    // Work queued in frame 10 gets readyFrame 11, so a Tick still to come in frame 10 puts it back
    // and the Tick of frame 11 runs it. Run itself ignores readyFrame, which lets a wait finish
    // the work earlier.
    op->readyFrame = Time::FrameCount() + 1;
    _queue.push_back(op);
    return op;
}

// Reports a bad request through the handle's error instead of throwing at the caller. Run counts
// it among the failed loads like other failures.
std::shared_ptr<AssetOperation> AssetSystem::FailedOperation(std::string key, std::string message) {
    return NewOperation(std::move(key),
                        [message = std::move(message)](AssetOperation&) { throw AssetException(message); });
}

std::shared_ptr<HandleTicket> AssetSystem::NewTicket(TicketKind kind, std::shared_ptr<AssetOperation> op) {
    auto ticket = std::make_shared<HandleTicket>();
    ticket->kind = kind;
    // Read before op is moved from on the next line.
    ticket->key = op->key;
    ticket->op = std::move(op);
    ticket->system = _link;
    return ticket;
}

void AssetSystem::Run(const std::shared_ptr<AssetOperation>& op) {
    if (op->status != OperationStatus::Pending) return;
    // Reached when work waits for its own operation, such as a builder asking for its own key.
    // Without the throw the nested call would find the work already taken and mark the operation
    // succeeded with no result.
    if (op->running) throw AssetException("The asset " + Quoted(op->key) + " is needed while it is being made");
    // op may refer to a pointer inside a ticket or container that the work drops, so this copy
    // keeps the operation alive to the end.
    const std::shared_ptr<AssetOperation> keep = op;
    // Moved to a local so that what it captured is let go when Run returns; for a scene load this
    // breaks the ring of ticket, operation and work.
    auto work = std::move(op->work);
    op->work = nullptr;
    op->running = true;
    try {
        if (work) work(*op);
        op->status = OperationStatus::Succeeded;
    } catch (const std::exception& e) {
        op->error = std::current_exception();
        op->status = OperationStatus::Failed;
        // Only the first failure's message is kept, and abandoned work is not counted. Nested work
        // fails first: when a template load fails inside an instantiation, the load's message is
        // the one recorded and the count grows by two.
        if (!op->abandoned && _failedLoads++ == 0) _firstLoadFailure = e.what();
    } catch (...) {
        op->error = std::current_exception();
        op->status = OperationStatus::Failed;
        if (!op->abandoned && _failedLoads++ == 0) _firstLoadFailure = "an unknown failure";
    }
    op->running = false;
    if (op->status == OperationStatus::Failed) {
        // A later request of the key tries again.
        auto it = _held.find(op->key);
        // An instantiation has the same key as the load it uses, so the operations are compared: a
        // failed instance must not drop a good load.
        if (it != _held.end() && it->second.op == op) _held.erase(it);
    }
}

void AssetSystem::Tick() {
    if (_queue.empty()) return;
    const int frame = Time::FrameCount();
    std::vector<std::shared_ptr<AssetOperation>> due;
    std::vector<std::shared_ptr<AssetOperation>> later;
    for (auto& op : _queue) {
        // Already run by a wait or by other work that needed it.
        if (op->status != OperationStatus::Pending) continue;
        (op->readyFrame <= frame ? due : later).push_back(std::move(op));
    }
    // Work may queue more work: it lands in the fresh queue, for a later frame.
    _queue = std::move(later);
    for (const auto& op : due) Run(op);
}

// ---- initialisation

void AssetSystem::StartInitialization() {
    // There is one such operation per system and it is not retried: once it has failed, later
    // loads fail with its error.
    if (_init) return;
    _init = NewOperation("(initialisation)", [this](AssetOperation&) {
        // Without a file name or a root, initialisation succeeds with the catalogue as it stands,
        // as it does below when the file does not exist.
        if (_catalogFile.empty() || _catalog.Root().empty()) return;
        CatalogEntry file;
        file.key = "(catalogue)";
        file.path = _catalogFile;
        if (!AssetCatalog::IsSafeRelativePath(file.path))
            throw AssetException("The catalogue file '" + _catalogFile + "' is not inside the assets root");
        const std::filesystem::path path = _catalog.Resolve(file);
        if (!std::filesystem::exists(path)) return;
        _catalog.AddFromJson(ReadJsonFile(path, "the asset catalogue"), path.string());
    });
}

void AssetSystem::EnsureInitialized() {
    StartInitialization();
    // Runs it in place whatever frame it was queued for, and does nothing if it has finished; Tick
    // later skips the queue entry.
    Run(_init);
    if (_init->status != OperationStatus::Failed) return;
    try {
        std::rethrow_exception(_init->error);
    } catch (const std::exception& e) {
        throw AssetException(std::string("The asset system did not initialise: ") + e.what());
    }
}

OperationHandle AssetSystem::InitializeAsync() {
    StartInitialization();
    return OperationHandle(NewTicket(TicketKind::Plain, _init), std::nullopt);
}

bool AssetSystem::IsInitialized() const {
    return _init && _init->status == OperationStatus::Succeeded;
}

// ---- loads

std::shared_ptr<HandleTicket> AssetSystem::AcquireLoad(const std::string& key) {
    StartInitialization();
    auto it = _held.find(key);
    // The key is not checked here, as the catalogue may not have been read yet; an unknown key
    // fails in LoadInto. Two requests for one key give one operation with references at 2 and two
    // tickets.
    if (it == _held.end()) {
        auto op = NewOperation(key, [this](AssetOperation& o) { LoadInto(o); });
        it = _held.emplace(key, Held{std::move(op), 0}).first;
    }
    ++it->second.references;
    return NewTicket(TicketKind::Load, it->second.op);
}

OperationHandle AssetSystem::LoadAssetAsync(const std::string& key) {
    return OperationHandle(AcquireLoad(key), std::nullopt);
}

void AssetSystem::LoadInto(AssetOperation& op) {
    // A released operation stays queued, so it still gets here and ends as failed before any file
    // is read or template built.
    if (op.abandoned) throw AssetException("The load of " + Quoted(op.key) + " was released before it completed");
    ++_loadsRun;
    _lastLoadRun = op.key;
    EnsureInitialized();
    const CatalogEntry* entry = _catalog.Find(op.key);
    if (!entry) throw InvalidKeyException(op.key);
    if (entry->kind == AssetKind::Scene)
        throw AssetException("The asset " + Quoted(op.key) + " is a scene; scenes load through LoadSceneAsync");

    if (entry->kind == AssetKind::Template) {
        GameObject* made = entry->buildTemplate();
        if (!made || !made->IsTemplate())
            throw AssetException("The builder of " + Quoted(op.key) + " did not return an object template");
        // The last holder parks the template; it is destroyed with the next unload of unused assets, never from
        // inside whatever code dropped the pointer.
        std::weak_ptr<detail::AssetSystemLink> link = _link;
        // The deleter keeps the life block and not just the object, so ParkTemplate can tell
        // whether the template was destroyed in the meantime.
        std::shared_ptr<LifeBlock> life = made->LifeHandle();
        op.result = std::shared_ptr<GameObject>(made, [link, life](GameObject*) {
            auto l = link.lock();
            if (l && l->system) l->system->ParkTemplate(life);
        });
        // Kept beside the shared pointer because op.result stays non-null when the template is
        // destroyed by hand; MakeInstance and AssetHandle::Result detect that through object.
        op.object = made;
        op.type = typeid(GameObject);
        return;
    }

    const AssetType* type = _catalog.FindType(entry->type);
    if (!type) throw AssetException("No loader is registered for the type " + entry->type + " of " + Quoted(op.key));
    const bool data = entry->kind == AssetKind::Data;
    // Data needs readJson and file assets need loadFile; a type without the one required is
    // refused before the disk is touched.
    if (data ? !type->readJson : !type->loadFile)
        throw AssetException("The type " + entry->type + " of " + Quoted(op.key) + " cannot be read from a " +
                             (data ? "JSON document" : "file"));
    const std::filesystem::path path = _catalog.Resolve(*entry);
    const std::string what = Quoted(op.key) + " (" + entry->path.string() + ")";
    std::shared_ptr<void> value;
    if (data) {
        const nlohmann::json document = ReadJsonFile(path, Quoted(op.key));
        try {
            value = type->readJson(document);
        } catch (const std::exception& e) {
            throw AssetException("The asset " + what + " could not be read as " + entry->type + ": " + e.what());
        }
    } else {
        if (!std::filesystem::is_regular_file(path)) throw AssetException("The file of " + what + " does not exist");
        try {
            value = type->loadFile(path);
        } catch (const std::exception& e) {
            throw AssetException("The asset " + what + " could not be loaded as " + entry->type + ": " + e.what());
        }
    }
    // A reader may also report failure by returning null without throwing.
    if (!value) throw AssetException("The asset " + what + " could not be loaded as " + entry->type);
    op.result = std::move(value);
    // TypeMismatch compares this with the type a handle asks for, so it is set together with the
    // result.
    op.type = type->type;
}

void AssetSystem::ReleaseLoad(HandleTicket& ticket) {
    ticket.released = true;
    auto it = _held.find(ticket.key);
    // After a failed load the entry is gone, or belongs to a newer operation if the key was
    // requested again; the old ticket must not take a reference from that one.
    if (it == _held.end() || it->second.op != ticket.op) return;
    if (--it->second.references > 0) return;
    std::shared_ptr<AssetOperation> op = std::move(it->second.op);
    _held.erase(it);
    // Pending work is only marked and fails when its turn comes. A finished result is let go here,
    // but code that holds the shared pointer keeps the asset, and the next request of the key
    // loads it afresh.
    if (op->status == OperationStatus::Pending)
        op->abandoned = true;
    else
        op->result.reset();
}

// ---- instances

InstanceHandle AssetSystem::InstantiateAsync(const std::string& key, Transform* parent, bool instantiateInWorldSpace) {
    // Taken at the request, so the template stays referenced until the instance is made and then
    // for as long as the instance lives.
    std::shared_ptr<HandleTicket> templateTicket = AcquireLoad(key);
    Ref<Transform> parentRef(parent);
    // Tells a call without a parent from one whose parent was destroyed before the work ran;
    // parentRef is null in both cases.
    const bool hadParent = parent != nullptr;
    auto op =
        NewOperation(key, [this, templateTicket, parentRef, hadParent, instantiateInWorldSpace](AssetOperation& o) {
            MakeInstance(o, templateTicket, parentRef, hadParent, instantiateInWorldSpace);
        });
    return InstanceHandle(NewTicket(TicketKind::Instance, std::move(op)), std::nullopt);
}

void AssetSystem::MakeInstance(AssetOperation& op, const std::shared_ptr<HandleTicket>& templateTicket,
                               const Ref<Transform>& parent, bool hadParent, bool worldSpace) {
    GameObject* copy = nullptr;
    try {
        if (op.abandoned)
            throw AssetException("The instantiation of " + Quoted(op.key) + " was released before it completed");
        // Usually finished already, as the load was queued first, but a wait on the instance can
        // get here before it.
        Run(templateTicket->op);
        const AssetOperation& source = *templateTicket->op;
        if (source.status == OperationStatus::Failed) std::rethrow_exception(source.error);
        if (source.type != typeid(GameObject))
            throw WrongAssetTypeException(op.key, _catalog.TypeName(source.type), "GameObject");
        GameObject* original = source.object.Get();
        if (!original) throw AssetException("The template of " + Quoted(op.key) + " was destroyed");
        if (hadParent && !parent)
            throw AssetException("The parent for an instance of " + Quoted(op.key) + " was destroyed");
        copy = GameObject::Instantiate(original, parent.Get(), worldSpace);
        if (!copy) throw AssetException("The template " + Quoted(op.key) + " could not be instantiated");
    } catch (...) {
        // Without a live instance no destroy listener will give the template's reference back, so
        // it is returned here.
        ReleaseLoad(*templateTicket);
        throw;
    }
    // An Awake may have destroyed it at once.
    if (copy->LifeHandle()->object != copy) {
        ReleaseLoad(*templateTicket);
        return;
    }
    op.object = copy;
    const LifeBlock* life = copy->LifeHandle().get();
    // The entry owns the template's ticket until OnInstanceGone takes it out. The listener below
    // uses the life block's address only as a lookup key and does not read through it.
    _instances[life] = templateTicket;
    std::weak_ptr<detail::AssetSystemLink> link = _link;
    copy->AddDestroyListener([link, life] {
        auto l = link.lock();
        if (l && l->system) l->system->OnInstanceGone(life);
    });
}

void AssetSystem::OnInstanceGone(const LifeBlock* life) {
    auto it = _instances.find(life);
    if (it == _instances.end()) return;
    // Taken out first, as the erase destroys the entry and ReleaseLoad still needs the ticket.
    std::shared_ptr<HandleTicket> ticket = std::move(it->second);
    _instances.erase(it);
    if (!ticket->released) ReleaseLoad(*ticket);
}

bool AssetSystem::ReleaseInstance(GameObject* instance) {
    // An object this system did not instantiate gives false and is left alone. For the others the
    // template's reference comes back through the destroy listener, not here.
    if (!instance || !_instances.count(instance->LifeHandle().get())) return false;
    Object::Destroy(instance);
    return true;
}

// ---- scenes

SceneHandle AssetSystem::LoadSceneAsync(const std::string& name, bool additive, bool activateOnLoad) {
    StartInitialization();
    // Made without work at first: the work captures the ticket, and the ticket needs the
    // operation.
    std::shared_ptr<AssetOperation> op = NewOperation(name, nullptr);
    std::shared_ptr<HandleTicket> ticket = NewTicket(TicketKind::Scene, op);
    // The ticket holds the work and the work the ticket until it runs (or the system goes).
    op->work = [this, ticket, additive, activateOnLoad](AssetOperation& o) {
        BuildScene(o, ticket, additive, activateOnLoad);
    };
    return SceneHandle(std::move(ticket), std::nullopt);
}

void AssetSystem::BuildScene(AssetOperation& op, const std::shared_ptr<HandleTicket>& ticket, bool additive,
                             bool activate) {
    if (op.abandoned) throw AssetException("The load of the scene " + Quoted(op.key) + " was released first");
    EnsureInitialized();
    const CatalogEntry* entry = _catalog.Find(op.key);
    if (!entry) throw InvalidKeyException(op.key);
    if (entry->kind != AssetKind::Scene) throw WrongAssetTypeException(op.key, entry->type, "Scene");

    Runtime& rt = Runtime::Current();
    // Forgets scenes that were unloaded without going through this system.
    for (auto it = _scenes.begin(); it != _scenes.end();)
        it = it->first->IsLoaded() ? std::next(it) : _scenes.erase(it);
    // The key and kind were checked above, so a wrong name leaves the current scenes loaded; a
    // builder that fails further down does not bring them back. Templates go after the scenes, so
    // that those parked by the unload are included.
    if (!additive) {
        UnloadScenesForSingleLoad();
        DestroyUnusedTemplates();
    }
    Scene* previous = rt.ActiveScene();
    Scene* scene = rt.CreateScene(op.key, /*running=*/false);
    // Objects the builder makes with GameObject::Create land in the new scene.
    rt.SetActiveScene(scene);
    auto restore = [&rt, previous, scene] {
        if (previous && previous != scene && previous->IsLoaded()) rt.SetActiveScene(previous);
    };
    try {
        entry->buildScene(*scene);
    } catch (const std::exception& e) {
        rt.UnloadScene(scene);
        restore();
        throw AssetException("The scene " + Quoted(op.key) + " could not be built: " + e.what());
    } catch (...) {
        rt.UnloadScene(scene);
        restore();
        throw;
    }
    // An additive load hands the active role back to the previous scene; a single load leaves the
    // new scene active.
    if (additive) restore();
    op.scene = scene;
    _scenes[scene] = ticket;
    // Without activate the scene is built and tracked but not started.
    if (activate) rt.StartScene(scene);
}

void AssetSystem::UnloadScenesForSingleLoad() {
    Runtime& rt = Runtime::Current();
    std::vector<Scene*> loaded;
    // Copied first, because unloading while walking the runtime's own list could skip scenes.
    for (int i = 0; i < rt.SceneCount(); ++i) loaded.push_back(rt.GetSceneAt(i));
    for (Scene* scene : loaded) {
        if (_persistent.count(scene)) continue;
        if (auto it = _scenes.find(scene); it != _scenes.end()) {
            // Marks the ticket behind the scene's handles, so that a later release finds them
            // invalid and does not queue a second unload.
            it->second->released = true;
            _scenes.erase(it);
        }
        rt.UnloadScene(scene);
    }
}

OperationHandle AssetSystem::UnloadSceneAsync(const SceneHandle& handle) {
    const std::shared_ptr<HandleTicket>& ticket = handle._ticket;
    if (!ticket || ticket->kind != TicketKind::Scene || ticket->released) {
        const std::string key = ticket ? ticket->key : std::string();
        return OperationHandle(
            NewTicket(TicketKind::Plain,
                      FailedOperation(key, "The scene handle " + Quoted(key) + " is not valid (unloaded already?)")),
            std::nullopt);
    }
    ticket->released = true;
    std::shared_ptr<AssetOperation> load = ticket->op;
    if (load->status == OperationStatus::Pending) load->abandoned = true;
    auto op = NewOperation(ticket->key, [this, load](AssetOperation&) {
        // Settles the load first in case the unload is waited on before the load's turn. An
        // abandoned load fails inside Run and leaves scene null, and the unload still succeeds.
        Run(load);
        Scene* scene = load->scene;
        if (!scene) return;
        _scenes.erase(scene);
        if (scene->IsLoaded()) Runtime::Current().UnloadScene(scene);
    });
    return OperationHandle(NewTicket(TicketKind::Plain, std::move(op)), std::nullopt);
}

OperationHandle AssetSystem::UnloadSceneAsync(Scene* scene) {
    auto it = scene ? _scenes.find(scene) : _scenes.end();
    if (it == _scenes.end()) {
        const std::string name = scene ? scene->Name() : std::string("(none)");
        return OperationHandle(
            NewTicket(TicketKind::Plain,
                      FailedOperation(name, "The scene " + Quoted(name) + " was not loaded through the asset system")),
            std::nullopt);
    }
    return UnloadSceneAsync(SceneHandle(it->second, std::nullopt));
}

void AssetSystem::MarkPersistent(Scene* scene) {
    if (scene) _persistent.insert(scene);
}

// ---- release

void AssetSystem::Release(const OperationHandle& handle) {
    const std::shared_ptr<HandleTicket>& ticket = handle._ticket;
    if (!ticket || ticket->released) {
        Log::Error("Release: the handle" + (ticket ? " of " + Quoted(ticket->key) : std::string()) +
                   " is not valid (released already, or not made by the asset system)");
        return;
    }
    // The maps here know only this system's operations, so a ticket made elsewhere cannot be
    // settled against them.
    if (ticket->system.lock() != _link) {
        Log::Error("Release: the handle of " + Quoted(ticket->key) + " belongs to another asset system");
        return;
    }
    switch (ticket->kind) {
        case TicketKind::Load:
            ReleaseLoad(*ticket);
            break;
        case TicketKind::Instance: {
            ticket->released = true;
            AssetOperation& op = *ticket->op;
            // The abandoned work still runs at its turn, where MakeInstance throws and gives the
            // template's reference back.
            if (op.status == OperationStatus::Pending)
                op.abandoned = true;
            else if (GameObject* instance = op.object.Get())
                ReleaseInstance(instance);
            break;
        }
        // The ticket is not marked here: UnloadSceneAsync does that itself and refuses one that is
        // already released.
        case TicketKind::Scene:
            (void)UnloadSceneAsync(SceneHandle(ticket, std::nullopt));
            break;
        // Holds no reference, so there is nothing to give back; work still pending runs all the
        // same.
        case TicketKind::Plain:
            ticket->released = true;
            break;
    }
}

// ---- unused assets

void AssetSystem::ParkTemplate(std::shared_ptr<LifeBlock> life) {
    if (life && life->object) _unusedTemplates.push_back(std::move(life));
}

void AssetSystem::DestroyUnusedTemplates() {
    std::vector<std::shared_ptr<LifeBlock>> parked;
    // Destroying a template can drop the last pointer to another one and park it; after the swap
    // that lands in the fresh list and not in the one being walked.
    parked.swap(_unusedTemplates);
    for (const auto& life : parked)
        if (life->object) Object::DestroyImmediate(static_cast<GameObject*>(life->object));
}

OperationHandle AssetSystem::UnloadUnusedAssetsAsync() {
    auto op = NewOperation("(unused assets)", [this](AssetOperation&) { DestroyUnusedTemplates(); });
    return OperationHandle(NewTicket(TicketKind::Plain, std::move(op)), std::nullopt);
}

// Instances count too: one load and two live instances of a key give 3. A key that is not held
// gives 0.
int AssetSystem::ReferenceCount(std::string_view key) const {
    auto it = _held.find(std::string(key));
    return it == _held.end() ? 0 : it->second.references;
}

}  // namespace Engine
