#pragma once

#include <algorithm>
#include <vector>

#include "engine/reactive/Observer.h"

namespace Engine::detail {

// Subscribers in subscription order. Emission is re-entrant: a handler may emit again, subscribe (the newcomer
// hears from the next emission on) or unsubscribe anyone (a removed subscriber hears nothing more). Removed
// entries stay in place until no emission is running, so nothing is freed under a running handler.
template <class T>
class ObserverList {
public:
    int Add(ObserverPtr<T> observer) {
        const int id = _nextId++;
        _entries.push_back({id, std::move(observer), false});
        return id;
    }
    void Remove(int id) {
        for (auto& e : _entries)
            if (e.id == id && !e.removed) {
                e.removed = true;
                _holes = true;
            }
        Compact();
    }
    void Clear() {
        for (auto& e : _entries) e.removed = true;
        _holes = true;
        Compact();
    }
    bool Empty() const {
        return std::none_of(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.removed; });
    }
    template <class F>
    void ForEach(F&& f) {
        struct Depth {
            ObserverList* list;
            ~Depth() {
                --list->_depth;
                list->Compact();
            }
        } guard{this};
        ++_depth;
        const size_t count = _entries.size();
        for (size_t i = 0; i < count; ++i) {
            if (_entries[i].removed) continue;
            const Observer<T>* o = _entries[i].observer.get();
            f(*o);
        }
    }

private:
    struct Entry {
        int id;
        ObserverPtr<T> observer;
        bool removed;
    };
    void Compact() {
        if (_depth > 0 || !_holes) return;
        std::erase_if(_entries, [](const Entry& e) { return e.removed; });
        _holes = false;
    }

    std::vector<Entry> _entries;
    int _nextId = 1;
    int _depth = 0;
    bool _holes = false;
};

}  // namespace Engine::detail
