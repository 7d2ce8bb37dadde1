#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// A widget's event (a button's click, a toggle's value change). Listeners run in the order they were added;
// a listener may add or remove listeners (its own included) while the event runs: the call works on a snapshot,
// and a listener removed during the call is not called afterwards. Listeners are run-time state: copying the
// widget (Instantiate) does not copy them.
template <class... Args>
class UiEvent {
public:
    using ListenerId = uint64_t;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    ListenerId AddListener(std::function<void(Args...)> fn) {
        const ListenerId id = ++_nextId;
        _listeners.push_back({id, std::make_shared<std::function<void(Args...)>>(std::move(fn))});
        return id;
    }
    // False when the id is unknown (already removed).
    bool RemoveListener(ListenerId id) {
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it)
            if (it->id == id) {
                *it->fn = nullptr;
                _listeners.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() {
        for (auto& l : _listeners) *l.fn = nullptr;
        _listeners.clear();
    }
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = _listeners;
        for (const Entry& e : snapshot)
            if (*e.fn) (*e.fn)(args...);
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<std::function<void(Args...)>> fn;
    };
    std::vector<Entry> _listeners;
    ListenerId _nextId = 0;
};

}  // namespace Engine
