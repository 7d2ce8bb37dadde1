#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

// Thrown when code dereferences a Ref whose object is gone.
class MissingReferenceException : public std::runtime_error {
public:
    explicit MissingReferenceException(const std::string& what) : std::runtime_error(what) {}
};

// While Instantiate copies components, Refs that point into the copied tree are redirected to the clone.
class CloneRemap {
public:
    // Sorted by the original's block: Instantiate keeps one and fills it again each time, so it asks the heap
    // for nothing once it has grown.
    using Entry = std::pair<const LifeBlock*, std::shared_ptr<LifeBlock>>;
    using Map = std::vector<Entry>;
    static void Sort(Map& map) {
        std::sort(map.begin(), map.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
    }
    // The entry for `life` in a sorted map, or null.
    static const std::shared_ptr<LifeBlock>* Find(const Map& map, const LifeBlock* life) {
        auto it = std::lower_bound(map.begin(), map.end(), life,
                                   [](const Entry& e, const LifeBlock* key) { return e.first < key; });
        return it != map.end() && it->first == life ? &it->second : nullptr;
    }
    static const std::shared_ptr<LifeBlock>& Apply(const std::shared_ptr<LifeBlock>& life) {
        if (_active && life)
            if (const std::shared_ptr<LifeBlock>* to = Find(*_active, life.get())) return *to;
        return life;
    }
    class Scope {
    public:
        explicit Scope(const Map& map) : _previous(_active) { _active = &map; }
        ~Scope() { _active = _previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const Map* _previous;
    };

private:
    static inline thread_local const Map* _active = nullptr;
};

// A checked weak handle to an object or component (or an interface a component implements).
// It reads as none once the object is destroyed; dereferencing a none Ref throws MissingReferenceException.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) {             // NOLINT: implicit like a pointer
        if (const Object* o = p ? AsObject(p) : nullptr) _life = o->LifeHandle();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT
    Ref(const Ref& other) : _life(CloneRemap::Apply(other._life)) {}
    Ref(Ref&& other) noexcept = default;
    Ref& operator=(const Ref& other) {
        _life = CloneRemap::Apply(other._life);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept = default;

    T* Get() const {
        if (!_life || !_life->object) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(_life->object);
        else
            return dynamic_cast<T*>(_life->object);
    }
    explicit operator bool() const { return _life && _life->object; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return !*this; }
    void Reset() { _life.reset(); }

private:
    static const Object* AsObject(const T* p) {
        if constexpr (std::is_base_of_v<Object, T>)
            return p;
        else
            return dynamic_cast<const Object*>(p);
    }
    T& Checked() const {
        T* p = Get();
        if (!p) throw MissingReferenceException("A referenced object has been destroyed or was never set");
        return *p;
    }

    std::shared_ptr<LifeBlock> _life;
};

}  // namespace Engine
