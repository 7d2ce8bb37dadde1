#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Engine {

class AssetSystem;
class Scene;

enum class OperationStatus { Pending, Succeeded, Failed };

namespace detail {

// Set by the asset system to null when it goes, so handles that outlive it stay harmless.
struct AssetSystemLink {
    AssetSystem* system = nullptr;
};

// One piece of work of the asset system and its outcome, shared by every handle that waits for it.
struct AssetOperation {
    std::string key;
    OperationStatus status = OperationStatus::Pending;
    std::exception_ptr error;
    std::shared_ptr<void> result;  // a loaded asset
    std::type_index type = typeid(void);
    Ref<GameObject> object;  // an instance, or the template a load made
    Scene* scene = nullptr;  // a scene load
    std::function<void(AssetOperation&)> work;
    int readyFrame = 0;
    bool running = false;
    bool abandoned = false;  // released before it ran
};

enum class TicketKind { Load, Instance, Scene, Plain };
struct HandleTicket;

// Runs the ticket's work now if it is still pending (through its asset system).
void CompleteNow(const HandleTicket& ticket);
// The name the catalogue gives a C++ type.
std::string TypeNameFor(const HandleTicket& ticket, std::type_index type);

// What one request holds: a load's ticket is one reference on its key. Copies of a handle share the ticket, so
// releasing any copy releases the request once.
struct HandleTicket {
    TicketKind kind = TicketKind::Plain;
    std::string key;
    std::shared_ptr<AssetOperation> op;
    std::weak_ptr<AssetSystemLink> system;
    bool released = false;
};

}  // namespace detail

template <class T>
class AssetHandle;
class OperationHandle;

namespace detail {
Task<void> AwaitOperation(OperationHandle handle, CancellationToken token);
}

// A request made of the asset system: a load, an instantiation, a scene load or unload, initialisation.
class OperationHandle {
public:
    OperationHandle() = default;

    // Made by the asset system and not released yet.
    bool IsValid() const { return _ticket && !_ticket->released; }
    // Succeeded or failed (an empty handle counts as failed).
    bool IsDone() const { return !_ticket || !_ticket->op || _ticket->op->status != OperationStatus::Pending; }
    // Failed too when the asset is not of the type this handle asks for.
    OperationStatus Status() const;
    std::exception_ptr Error() const;
    std::string ErrorMessage() const;
    const std::string& Key() const;

    // Completes the work now if it has not completed yet; throws its error.
    void WaitForCompletion() const;
    // Gives the request back to the asset system that made it (AssetSystem::Release); nothing for an invalid
    // handle or once that system is gone, as what it held went with it.
    void Release() const;
    // Completes when the work has (resumed in the frame update); faults with its error. Cancelling the token
    // ends the wait with OperationCanceledException and leaves the handle as it is. Any number may be made.
    Task<void> ToTask(CancellationToken token = {}) const;

    // The same request seen as a load of T; its result and task fail when the asset is not a T.
    template <class T>
    AssetHandle<T> Convert() const;

protected:
    OperationHandle(std::shared_ptr<detail::HandleTicket> ticket, std::optional<std::type_index> requested)
        : _ticket(std::move(ticket)), _requested(requested) {}

    std::shared_ptr<detail::HandleTicket> _ticket;
    std::optional<std::type_index> _requested;

    friend class AssetSystem;
    friend Task<void> detail::AwaitOperation(OperationHandle handle, CancellationToken token);
};

// A load of an asset of type T. The result is shared: releasing the handle never frees what code still holds.
template <class T>
class AssetHandle : public OperationHandle {
public:
    AssetHandle() = default;

    // The asset, or null while pending, after a failure and once released (and for a template that was
    // destroyed by hand: destroy templates only through AssetSystem::UnloadUnusedAssetsAsync).
    std::shared_ptr<T> Result() const {
        if (!IsValid() || Status() != OperationStatus::Succeeded) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            if (!_ticket->op->object) return nullptr;
        return std::static_pointer_cast<T>(_ticket->op->result);
    }
    std::shared_ptr<T> WaitForCompletion() const {
        OperationHandle::WaitForCompletion();
        return Result();
    }
    Task<std::shared_ptr<T>> ToTask(CancellationToken token = {}) const;

private:
    AssetHandle(std::shared_ptr<detail::HandleTicket> ticket) : OperationHandle(std::move(ticket), typeid(T)) {}

    friend class AssetSystem;
    friend class OperationHandle;
};

// An instantiation of an object template. Releasing it destroys the instance.
class InstanceHandle : public OperationHandle {
public:
    InstanceHandle() = default;
    // The instance, or null while pending, after a failure and once it is destroyed.
    GameObject* Result() const;
    GameObject* WaitForCompletion() const;
    Task<GameObject*> ToTask(CancellationToken token = {}) const;

private:
    using OperationHandle::OperationHandle;
    friend class AssetSystem;
};

// A scene load. The result stays a valid (unloaded) scene after it unloads.
class SceneHandle : public OperationHandle {
public:
    SceneHandle() = default;
    Scene* Result() const;
    Scene* WaitForCompletion() const;
    Task<Scene*> ToTask(CancellationToken token = {}) const;

private:
    using OperationHandle::OperationHandle;
    friend class AssetSystem;
};

// ---- templates

namespace detail {

// Throws when a handle was released while a task waited for it.
void ThrowIfReleased(const OperationHandle& handle);

template <class T>
Task<std::shared_ptr<T>> AwaitAsset(AssetHandle<T> handle, CancellationToken token) {
    Task<void> wait = AwaitOperation(handle, std::move(token));  // a local: see AwaitOperation
    co_await wait;
    ThrowIfReleased(handle);
    co_return handle.Result();
}

}  // namespace detail

template <class T>
AssetHandle<T> OperationHandle::Convert() const {
    return AssetHandle<T>(_ticket);
}

template <class T>
Task<std::shared_ptr<T>> AssetHandle<T>::ToTask(CancellationToken token) const {
    return detail::AwaitAsset<T>(*this, std::move(token));
}

}  // namespace Engine
