/*
 * Runs a body as a forgotten coroutine, under a token linked to the owner's destroy token, with a
 * shared flag that says whether it still runs.
 */
#include "engine/async/Routine.h"

#include "engine/async/DestroyToken.h"

namespace Engine {

namespace {
Task<void> RunRoutine(Routine::Body body, CancellationToken token, std::shared_ptr<bool> running) {
    // Clears the flag however the coroutine ends, by return or by exception.
    struct Clear {
        std::shared_ptr<bool> flag;
        ~Clear() { *flag = false; }
    } clear{running};
    co_await body(token);
}
}  // namespace

Routine Routine::Start(const Component* owner, Body body) {
    Routine r;
    r._source = CancellationTokenSource::CreateLinkedTokenSource({GetCancellationTokenOnDestroy(owner)});
    r._running = MakePooledShared<bool>(true);
    RunRoutine(std::move(body), r._source.Token(), r._running).Forget();
    return r;
}

void Routine::Stop() {
    // IsRunning stays true until the body has actually ended.
    _source.Cancel();
    _source.Dispose();
}

bool Routine::IsRunning() const {
    return _running && *_running;
}

}  // namespace Engine
