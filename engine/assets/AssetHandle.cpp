/*
 * Answers what a handle reports by reading the operation its ticket points to. Several requests of
 * a key can share that operation, so a wrong-type failure is worked out per handle in Status and
 * Error and is not stored. WaitForCompletion runs pending work on the calling thread through
 * detail::CompleteNow, while the ToTask variants go through AwaitOperation, which polls the status
 * and then throws whatever Error gives.
 */
#include "engine/assets/AssetHandle.h"

#include "engine/assets/AssetException.h"
#include "engine/assets/AssetSystem.h"
#include "engine/async/Async.h"

namespace Engine {

namespace {

std::exception_ptr EmptyHandleError() {
    return std::make_exception_ptr(AssetException("The handle was not made by the asset system"));
}

std::string ActualTypeName(const detail::HandleTicket& ticket) {
    switch (ticket.kind) {
        case detail::TicketKind::Load:
            return detail::TypeNameFor(ticket, ticket.op->type);
        case detail::TicketKind::Instance:
            return "GameObject instance";
        case detail::TicketKind::Scene:
            return "Scene";
        case detail::TicketKind::Plain:
            break;
    }
    return "operation";
}

// A mismatch can exist only once the work has succeeded. An instance operation leaves type at
// void, so Convert<GameObject>() on an instance handle ends as Failed, with ActualTypeName naming
// it by the ticket's kind.
bool TypeMismatch(const detail::AssetOperation& op, const std::optional<std::type_index>& requested) {
    return op.status == OperationStatus::Succeeded && requested && *requested != op.type;
}

}  // namespace

OperationStatus OperationHandle::Status() const {
    if (!_ticket || !_ticket->op) return OperationStatus::Failed;
    const detail::AssetOperation& op = *_ticket->op;
    return TypeMismatch(op, _requested) ? OperationStatus::Failed : op.status;
}

// Also null while the work is pending, so null alone does not mean success.
std::exception_ptr OperationHandle::Error() const {
    if (!_ticket || !_ticket->op) return EmptyHandleError();
    const detail::AssetOperation& op = *_ticket->op;
    if (op.status == OperationStatus::Failed) return op.error;
    if (TypeMismatch(op, _requested))
        return std::make_exception_ptr(WrongAssetTypeException(_ticket->key, ActualTypeName(*_ticket),
                                                               detail::TypeNameFor(*_ticket, *_requested)));
    return nullptr;
}

std::string OperationHandle::ErrorMessage() const {
    std::exception_ptr error = Error();
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

const std::string& OperationHandle::Key() const {
    // A static, since the returned reference must outlive the call even for an empty handle.
    static const std::string kNone;
    return _ticket ? _ticket->key : kNone;
}

// An empty handle skips the run and throws through Error. When the work is pending and its system
// is gone, CompleteNow itself throws.
void OperationHandle::WaitForCompletion() const {
    if (_ticket && _ticket->op) detail::CompleteNow(*_ticket);
    if (std::exception_ptr error = Error()) std::rethrow_exception(error);
}

void OperationHandle::Release() const {
    // A second release through another copy stops here, without the error AssetSystem::Release
    // would log.
    if (!IsValid()) return;
    if (std::shared_ptr<detail::AssetSystemLink> link = _ticket->system.lock(); link && link->system)
        link->system->Release(*this);
}

Task<void> OperationHandle::ToTask(CancellationToken token) const {
    return detail::AwaitOperation(*this, std::move(token));
}

GameObject* InstanceHandle::Result() const {
    if (!_ticket || !_ticket->op || _ticket->op->status != OperationStatus::Succeeded) return nullptr;
    return _ticket->op->object.Get();
}

GameObject* InstanceHandle::WaitForCompletion() const {
    OperationHandle::WaitForCompletion();
    return Result();
}

Scene* SceneHandle::Result() const {
    if (!_ticket || !_ticket->op || _ticket->op->status != OperationStatus::Succeeded) return nullptr;
    return _ticket->op->scene;
}

Scene* SceneHandle::WaitForCompletion() const {
    OperationHandle::WaitForCompletion();
    return Result();
}

namespace {

// The handle is taken by value so that the coroutine owns a copy; the handle ToTask was called on
// may be gone when the wait ends.
Task<GameObject*> AwaitInstance(InstanceHandle handle, CancellationToken token) {
    Task<void> wait = detail::AwaitOperation(handle, std::move(token));
    co_await wait;
    co_return handle.Result();
}

Task<Scene*> AwaitScene(SceneHandle handle, CancellationToken token) {
    Task<void> wait = detail::AwaitOperation(handle, std::move(token));
    co_await wait;
    co_return handle.Result();
}

}  // namespace

Task<GameObject*> InstanceHandle::ToTask(CancellationToken token) const {
    return AwaitInstance(*this, std::move(token));
}

Task<Scene*> SceneHandle::ToTask(CancellationToken token) const {
    return AwaitScene(*this, std::move(token));
}

namespace detail {

Task<void> AwaitOperation(OperationHandle handle, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    // An empty handle counts as done, so the ticket is dereferenced only when it exists; the
    // failure then comes from Error below.
    if (!handle.IsDone()) {
        // The wait is a named local holding a plain pointer (the parameter keeps the operation alive): GCC 12
        // destroys non-trivial temporaries of a co_await expression twice.
        const detail::AssetOperation* op = handle._ticket->op.get();
        auto wait = Async::WaitUntil([op] { return op->status != OperationStatus::Pending; }, token);
        co_await wait;
    }
    if (std::exception_ptr error = handle.Error()) std::rethrow_exception(error);
}

// AwaitAsset calls this after its wait: Result of a released handle is null, and the task would
// otherwise complete with null and no reason.
void ThrowIfReleased(const OperationHandle& handle) {
    if (!handle.IsValid())
        throw AssetException("The handle of '" + handle.Key() + "' was released before its load was taken");
}

}  // namespace detail

}  // namespace Engine
