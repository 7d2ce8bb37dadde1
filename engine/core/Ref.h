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
#include "engine/core/Prefetch.h"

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
// Beside the life block it keeps the object's address, so the read through it need not wait for the block: in a
// crowd both are misses, and one after the other they cost twice. A block's object only ever goes from none to
// one object and back to none, so a kept address is right whenever the block still names an object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) {             // NOLINT: implicit like a pointer
        if (const Object* o = p ? AsObject(p) : nullptr) {
            _life = o->LifeHandle();
            _kept = p;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT
    Ref(const Ref& other) : _life(CloneRemap::Apply(other._life)) {
        // Redirected into a copied tree, the block names the copy (or nothing yet): its address is found later.
        if (_life == other._life) _kept = other.Kept();
    }
    Ref(Ref&& other) noexcept : _life(std::move(other._life)), _kept(other.Kept()) {}
    Ref& operator=(const Ref& other) {
        if (this == &other) return *this;
        _life = CloneRemap::Apply(other._life);
        _kept = _life == other._life ? other.Kept() : nullptr;
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this == &other) return *this;
        _life = std::move(other._life);
        _kept = other.Kept();
        return *this;
    }

    T* Get() const {
        const LifeBlock* life = _life.get();
        if (!life) return nullptr;
        Object* o = life->object;
        if (!o) return nullptr;
        if (T* p = Kept()) return p;
        return Find(o);
    }
    explicit operator bool() const { return _life && _life->object; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return !*this; }
    void Reset() {
        _life.reset();
        _kept = nullptr;
    }
    // Asks memory for the life block and the object's first Bytes, ahead of a read through the Ref; reads neither.
    template <size_t Bytes = 64>
    void Prefetch() const {
        PrefetchBytes<64>(_life.get());
        PrefetchBytes<Bytes>(Kept());
    }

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
    T* Kept() const { return __atomic_load_n(&_kept, __ATOMIC_RELAXED); }
    // The first read of a Ref copied into a clone finds the copy's address and keeps it.
    T* Find(Object* o) const {
        T* p;
        if constexpr (std::is_base_of_v<Object, T>)
            p = static_cast<T*>(o);
        else
            p = dynamic_cast<T*>(o);
        __atomic_store_n(&_kept, p, __ATOMIC_RELAXED);
        return p;
    }

    std::shared_ptr<LifeBlock> _life;
    // Also filled on a const read, so reads go through relaxed atomics (a plain load and store): two threads
    // reading one Ref are no race. Constructing or assigning a Ref is a write and needs it alone anyway.
    mutable T* _kept = nullptr;
};

}  // namespace Engine
