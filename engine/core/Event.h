#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// A multicast callback list (scene events, SDK callbacks). Handlers run in the order they were added. Invoke walks a snapshot that keeps each
// handler alive while it runs, so a handler may add or remove handlers (itself included): a removed handler is
// not called again, an added one only from the next Invoke.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

    Id Add(Handler handler) {
        const Id id = _nextId++;
        _slots.push_back(std::make_shared<Slot>(Slot{id, std::move(handler), false}));
        return id;
    }
    void Remove(Id id) {
        for (auto it = _slots.begin(); it != _slots.end(); ++it)
            if ((*it)->id == id) {
                (*it)->removed = true;
                _slots.erase(it);
                return;
            }
    }
    void Clear() {
        for (auto& s : _slots) s->removed = true;
        _slots.clear();
    }
    size_t Count() const { return _slots.size(); }

    void Invoke(const Args&... args) const {
        const std::vector<std::shared_ptr<Slot>> snapshot = _slots;
        for (const auto& slot : snapshot)
            if (!slot->removed && slot->fn) slot->fn(args...);
    }

private:
    struct Slot {
        Id id;
        Handler fn;
        bool removed;
    };
    std::vector<std::shared_ptr<Slot>> _slots;
    Id _nextId = 1;
};

}  // namespace Engine
