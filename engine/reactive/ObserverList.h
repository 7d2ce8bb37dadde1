#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Prefetch.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observer.h"

namespace Engine {

// Subscribers of every subject and property of the process, for leak checks over long runs (not thread-safe, as
// streams live on the main thread).
struct LiveSubscriptions {
    static inline long long count = 0;
};

}  // namespace Engine

namespace Engine::detail {

// Subscribers in subscription order. Emission is re-entrant: a handler may emit again, subscribe (the newcomer
// hears from the next emission on) or unsubscribe anyone (a removed subscriber hears nothing more). Removed
// entries stay linked until no emission is running, so nothing is freed under a running handler.
// Entries live in reused slots chained in subscription order: adding and removing cost O(1) each.
template <class T>
class ObserverList {
public:
    // Names one subscription; stale once it is removed (its slot's generation moves on).
    struct Handle {
        uint32_t slot = kNone;
        uint32_t generation = 0;
    };

    ObserverList() = default;
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;
    ~ObserverList() { LiveSubscriptions::count -= static_cast<long long>(_live); }

    Handle Add(ObserverPtr<T> observer) {
        uint32_t slot;
        if (_freeHead != kNone) {
            slot = _freeHead;
            _freeHead = _nodes[slot].next;
        } else {
            slot = static_cast<uint32_t>(_nodes.size());
            _nodes.emplace_back();
        }
        Node& n = _nodes[slot];
        n.observer = std::move(observer);
        n.removed = false;
        n.prev = _tail;
        n.next = kNone;
        if (_tail != kNone)
            _nodes[_tail].next = slot;
        else
            _head = slot;
        _tail = slot;
        ++_live;
        ++LiveSubscriptions::count;
        return {slot, n.generation};
    }
    void Remove(Handle h) {
        if (h.slot >= _nodes.size()) return;
        Node& n = _nodes[h.slot];
        if (n.generation != h.generation || n.removed) return;
        MarkRemoved(h.slot);
    }
    void Clear() {
        for (uint32_t i = _head; i != kNone;) {
            const uint32_t next = _nodes[i].next;
            if (!_nodes[i].removed) MarkRemoved(i);
            i = next;
        }
    }
    bool Empty() const { return _live == 0; }
    template <class F>
    void ForEach(F&& f) {
        Walk<false>(f);
    }
    // ForEach for a long list of cold observers that each do some work (every component's frame stream): the
    // observers a few places ahead are asked for in stages (the observer, its handler's capture, then what the
    // capture says its call reads), so that each stage's lines have arrived when the next one reads them.
    // For short or hot lists the plain walk is cheaper.
    template <class F>
    void ForEachAhead(F&& f) {
        Walk<true>(f);
    }

private:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    struct Node {
        ObserverPtr<T> observer;
        uint32_t prev = kNone;
        uint32_t next = kNone;
        uint32_t generation = 0;
        bool removed = true;
    };

    template <bool kAskAhead, class F>
    void Walk(F& f) {
        if (_head == kNone) return;
        struct Depth {
            ObserverList* list;
            ~Depth() {
                if (--list->_depth == 0) list->UnlinkPending();
            }
        } guard{this};
        ++_depth;
        // Newcomers join after the current tail and wait for the next emission; nothing is unlinked meanwhile.
        // A link before `last` cannot change meanwhile, so it is read before the handler runs.
        const uint32_t last = _tail;
        // Asking ahead, in stages kSpacing visits apart: the node kReach ahead is asked for, then its handler's
        // capture, then kStages - 2 steps of what the capture's call reads. Slot k % kWindow holds the k-th
        // visit's node once scouted; visits k+1..k+scouted are.
        constexpr uint32_t kStages = 8;
        constexpr uint32_t kSpacing = 2;
        constexpr uint32_t kReach = kStages * kSpacing;
        constexpr uint32_t kWindow = 32;
        static_assert(kWindow > kReach && (kWindow & (kWindow - 1)) == 0);
        [[maybe_unused]] uint32_t window[kWindow];
        [[maybe_unused]] uint32_t scouted = 0;
        [[maybe_unused]] uint32_t scout = _head;  // the last node scouted (or the head before any)
        [[maybe_unused]] bool scoutDone = false;
        [[maybe_unused]] const auto observerAt = [this](uint32_t slot) -> const Observer<T>* {
            const Node& n = _nodes[slot];
            return n.removed ? nullptr : n.observer.get();
        };
        for (uint32_t i = _head, k = 0;; ++k) {
            if constexpr (kAskAhead) {
                while (!scoutDone && scouted < kReach) {
                    if (scout == last) {
                        scoutDone = true;
                        break;
                    }
                    scout = _nodes[scout].next;
                    ++scouted;
                    window[(k + scouted) & (kWindow - 1)] = scout;
                    PrefetchBytes<sizeof(Observer<T>)>(_nodes[scout].observer.get());
                }
                for (uint32_t stage = 1; stage < kStages; ++stage) {
                    const uint32_t d = (kStages - stage) * kSpacing;
                    if (d > scouted) continue;
                    const Observer<T>* o = observerAt(window[(k + d) & (kWindow - 1)]);
                    if (!o) continue;
                    if (stage == 1)
                        o->onNext.PrefetchTarget();
                    else
                        o->onNext.PrefetchForCall(static_cast<int>(stage - 2));
                }
            }
            const Node& n = _nodes[i];
            const uint32_t next = n.next;
            const Observer<T>* o = n.removed ? nullptr : n.observer.get();
            if (o) f(*o);
            if (i == last) break;
            i = next;
            if constexpr (kAskAhead)
                if (scouted > 0) --scouted;
        }
    }

    void MarkRemoved(uint32_t slot) {
        _nodes[slot].removed = true;
        --_live;
        --LiveSubscriptions::count;
        if (_depth > 0)
            _pending.push_back(slot);
        else
            Unlink(slot);
    }
    void Unlink(uint32_t slot) {
        Node& n = _nodes[slot];
        if (n.prev != kNone)
            _nodes[n.prev].next = n.next;
        else
            _head = n.next;
        if (n.next != kNone)
            _nodes[n.next].prev = n.prev;
        else
            _tail = n.prev;
        // Free slots are chained through `next`: freeing and reusing one asks the heap for nothing.
        n.prev = kNone;
        n.next = _freeHead;
        _freeHead = slot;
        ++n.generation;
        // Last: the observer's destruction may run arbitrary code that subscribes again.
        ObserverPtr<T> dropped = std::move(n.observer);
    }
    void UnlinkPending() {
        while (!_pending.empty()) {
            const uint32_t slot = _pending.back();
            _pending.pop_back();
            Unlink(slot);
        }
    }

    // Pooled: elements of a fight subscribe and go all the time, and most lists stay small.
    std::vector<Node, BlockPoolAllocator<Node>> _nodes;
    std::vector<uint32_t, BlockPoolAllocator<uint32_t>> _pending;
    uint32_t _freeHead = kNone;
    uint32_t _head = kNone;
    uint32_t _tail = kNone;
    size_t _live = 0;
    int _depth = 0;
};

// The disposer of one subscription to a core that keeps its observers in an ObserverList (a subject, a
// property). Holds the core weakly: disposing after the core is gone does nothing.
template <class Core, class T>
class ObserverSubscription final : public IDisposable {
public:
    ObserverSubscription(std::weak_ptr<Core> core, typename ObserverList<T>::Handle handle)
        : _core(std::move(core)), _handle(handle) {}
    void Dispose() override {
        if (auto core = _core.lock()) {
            _core.reset();
            core->observers.Remove(_handle);
        }
    }

private:
    std::weak_ptr<Core> _core;
    typename ObserverList<T>::Handle _handle;
};

}  // namespace Engine::detail
