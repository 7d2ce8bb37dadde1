#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/BlockPool.h"

namespace Engine {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    // Idempotent: a second call does nothing.
    virtual void Dispose() = 0;
};

using DisposablePtr = std::shared_ptr<IDisposable>;

// Runs an action on the first Dispose.
class Disposable final : public IDisposable {
public:
    explicit Disposable(std::function<void()> action) : _action(std::move(action)) {}
    static DisposablePtr Create(std::function<void()> action) {
        return MakePooledShared<Disposable>(std::move(action));
    }
    // One shared instance: disposing it does nothing.
    static DisposablePtr Empty() {
        static const DisposablePtr empty = std::make_shared<Disposable>(nullptr);
        return empty;
    }
    void Dispose() override {
        if (auto a = std::exchange(_action, nullptr)) a();
    }
    bool IsDisposed() const { return !_action; }

private:
    std::function<void()> _action;
};

}  // namespace Engine
