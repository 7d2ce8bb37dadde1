#include "engine/reactive/CompositeDisposable.h"

namespace Engine {

void CompositeDisposable::Add(DisposablePtr item) {
    if (!item) return;
    if (_disposed) {
        item->Dispose();
        return;
    }
    _items.push_back(std::move(item));
}

void CompositeDisposable::Dispose() {
    if (_disposed) return;
    _disposed = true;
    Clear();
}

void CompositeDisposable::Clear() {
    // Disposing one item may add to or dispose this bag: work on a detached list.
    auto items = std::move(_items);
    _items.clear();
    for (auto& item : items) item->Dispose();
}

}  // namespace Engine
