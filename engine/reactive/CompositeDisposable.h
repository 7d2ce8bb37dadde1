#pragma once

#include <vector>

#include "engine/reactive/Disposable.h"

namespace Engine {

// A bag of disposables disposed together. After Dispose, anything added is disposed at once; Clear disposes the
// contents and keeps the bag usable.
class CompositeDisposable final : public IDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() override = default;

    void Add(DisposablePtr item);
    void Dispose() override;
    void Clear();
    size_t Count() const { return _items.size(); }
    bool IsDisposed() const { return _disposed; }

private:
    std::vector<DisposablePtr> _items;
    bool _disposed = false;
};

}  // namespace Engine
