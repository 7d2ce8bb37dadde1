/*
 * Carries a cancellation from a source to its tokens through one shared state, a flag and a
 * callback list. Cancel sets the flag and runs the callbacks once; Register adds to the list and
 * Dispose removes an entry by its id. A linked source is a new state whose Cancel is registered as
 * a callback on the given tokens.
 */
#include "engine/async/CancellationToken.h"

#include <exception>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/core/Log.h"

namespace Engine {

void detail::CancellationState::Cancel() {
    if (cancelled) return;
    // Set before the callbacks run: a nested Cancel then returns at once, and a nested Register
    // calls its callback directly.
    cancelled = true;
    // Callbacks may register or dispose others while we run: take them out first.
    auto run = std::move(callbacks);
    callbacks.clear();
    for (auto& [id, fn] : run) {
        if (!fn) continue;
        // A std::exception from one callback is logged, and the later ones still run.
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a cancellation callback: ") + e.what());
        }
    }
}

void CancellationTokenRegistration::Dispose() {
    // A registration does not keep the state alive; once that is gone there is nothing to undo.
    if (auto state = _state.lock()) {
        for (auto& [id, fn] : state->callbacks)
            if (id == _id) fn = nullptr;
        std::erase_if(state->callbacks, [](const auto& e) { return !e.second; });
    }
    _state.reset();
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationTokenRegistration CancellationToken::Register(PooledFunction<void()> callback) const {
    if (!_state) return {};
    if (_state->cancelled) {
        callback();
        return {};
    }
    const int id = _state->nextId++;
    _state->callbacks.emplace_back(id, std::move(callback));
    return CancellationTokenRegistration(_state, id);
}

CancellationTokenSource::CancellationTokenSource()
    : _state(MakePooledShared<detail::CancellationState>()) {}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    std::initializer_list<CancellationToken> tokens) {
    CancellationTokenSource source;
    source._links = MakePooledShared<Links>();
    std::weak_ptr<detail::CancellationState> weak = source._state;
    for (const CancellationToken& t : tokens) {
        // One cancelled token is enough, so the tokens after it are not linked.
        if (t.IsCancellationRequested()) {
            source.Cancel();
            break;
        }
        // Held weakly, so a long-lived token does not keep the linked state alive.
        source._links->push_back(t.Register([weak] {
            if (auto s = weak.lock()) s->Cancel();
        }));
    }
    return source;
}

CancellationToken CancellationTokenSource::Token() const {
    return CancellationToken(_state);
}

void CancellationTokenSource::Cancel() {
    _state->Cancel();
}

void CancellationTokenSource::Dispose() {
    if (!_links) return;
    for (auto& link : *_links) link.Dispose();
    _links->clear();
}

}  // namespace Engine
