#include "engine/physics2d/Physics2DWorld.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"

namespace Engine {

namespace {

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Separating-axis test of two convex quads over the normals of their edges.
bool QuadsOverlap(const ColliderShape2D& a, const ColliderShape2D& b) {
    for (const ColliderShape2D* s : {&a, &b}) {
        for (int e = 0; e < 2; ++e) {
            const Vector2 edge = s->corners[e + 1] - s->corners[e];
            const Vector2 axis{-edge.y, edge.x};
            if (axis.SqrMagnitude() < 1e-12f) continue;  // a flat box has fewer axes
            float minA = Vector2::Dot(a.corners[0], axis), maxA = minA;
            float minB = Vector2::Dot(b.corners[0], axis), maxB = minB;
            for (int i = 1; i < 4; ++i) {
                const float pa = Vector2::Dot(a.corners[i], axis);
                const float pb = Vector2::Dot(b.corners[i], axis);
                minA = std::min(minA, pa);
                maxA = std::max(maxA, pa);
                minB = std::min(minB, pb);
                maxB = std::max(maxB, pb);
            }
            if (maxA <= minB || maxB <= minA) return false;
        }
    }
    return true;
}

float SqrDistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len = ab.SqrMagnitude();
    const float t = len > 0.0f ? std::clamp(Vector2::Dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).SqrMagnitude();
}

bool CircleQuadOverlap(const ColliderShape2D& circle, const ColliderShape2D& quad) {
    const Vector2 p = circle.center;
    const float area = Cross(quad.corners[1] - quad.corners[0], quad.corners[3] - quad.corners[0]);
    if (std::fabs(area) > 1e-12f) {
        bool inside = true;
        for (int i = 0; i < 4 && inside; ++i) {
            const float side = Cross(quad.corners[(i + 1) % 4] - quad.corners[i], p - quad.corners[i]);
            inside = area > 0.0f ? side > 0.0f : side < 0.0f;
        }
        if (inside) return true;
    }
    const float r2 = circle.radius * circle.radius;
    for (int i = 0; i < 4; ++i)
        if (SqrDistanceToSegment(p, quad.corners[i], quad.corners[(i + 1) % 4]) < r2) return true;
    return false;
}

bool ShapesOverlap(const ColliderShape2D& a, const ColliderShape2D& b) {
    if (a.circle && b.circle) {
        const float r = a.radius + b.radius;
        return (a.center - b.center).SqrMagnitude() < r * r;
    }
    if (a.circle) return CircleQuadOverlap(a, b);
    if (b.circle) return CircleQuadOverlap(b, a);
    return QuadsOverlap(a, b);
}

float Along(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

bool PairLess(const int aA, const int aB, const int bA, const int bB) {
    return aA != bA ? aA < bA : aB < bB;
}

}  // namespace

Physics2DWorld::Physics2DWorld() {
    std::fill(std::begin(_matrix), std::end(_matrix), 0xFFFFFFFFu);
    _hook = Runtime::Current().AddHook(FramePhase::FixedStep, [this] { Step(); });
}

Physics2DWorld::~Physics2DWorld() {
    for (Collider2D* c : _colliders) c->_slot = -1;
    if (Runtime* rt = Runtime::TryCurrent()) rt->RemoveHook(_hook);
}

void Physics2DWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Error("Physics2D: layers are 0..31, not " + std::to_string(layer1) + " and " + std::to_string(layer2));
        return;
    }
    const uint32_t bit1 = 1u << layer1;
    const uint32_t bit2 = 1u << layer2;
    if (ignore) {
        _matrix[layer1] &= ~bit2;
        _matrix[layer2] &= ~bit1;
    } else {
        _matrix[layer1] |= bit2;
        _matrix[layer2] |= bit1;
    }
}

bool Physics2DWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    return !LayersMeet(layer1, layer2);
}

bool Physics2DWorld::LayersMeet(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return (_matrix[layer1] >> layer2) & 1u;
}

int Physics2DWorld::ContactCount() const {
    return static_cast<int>(
        std::count_if(_contacts.begin(), _contacts.end(), [](const Contact& c) { return !c.dead; }));
}

void Physics2DWorld::Register(Collider2D* collider) {
    if (collider->_slot >= 0) return;
    collider->_slot = static_cast<int>(_colliders.size());
    collider->_contactIndices.clear();
    _colliders.push_back(collider);
    _sweepRanks.push_back(-1);
}

void Physics2DWorld::Unregister(Collider2D* collider) {
    const int slot = collider->_slot;
    if (slot < 0 || slot >= static_cast<int>(_colliders.size()) || _colliders[slot] != collider) return;
    _colliders[slot] = _colliders.back();
    _colliders[slot]->_slot = slot;
    _colliders.pop_back();
    _sweepRanks[static_cast<size_t>(slot)] = _sweepRanks.back();
    _sweepRanks.pop_back();
    collider->_slot = -1;

    // Its contacts end now, while both objects still exist. Each collider knows where its contacts sit (dead
    // contacts stay in place until the next step), so this touches only them: first all are ended, then told.
    auto ended = std::move(collider->_contactIndices);
    if (collider->_contactsStep != _steps) ended.clear();  // made before the last step: none of them is current
    collider->_contactIndices.clear();
    size_t kept = 0;
    for (const uint32_t i : ended) {
        if (i >= _contacts.size()) continue;
        Contact& c = _contacts[i];
        if (c.dead || (c.a != collider && c.b != collider)) continue;
        c.dead = true;
        ended[kept++] = i;
    }
    ended.resize(kept);
    ++_busy;
    for (const uint32_t i : ended) {
        const Contact c = _contacts[i];
        if (c.enteredA) Deliver(Call::Exit, *c.a, *c.b);
        if (c.enteredB) Deliver(Call::Exit, *c.b, *c.a);
    }
    --_busy;
    // Keeps the memory for its next contacts, unless a callback registered it again meanwhile.
    ended.clear();
    if (collider->_contactIndices.capacity() == 0) collider->_contactIndices = std::move(ended);
}

void Physics2DWorld::Deliver(Call call, Collider2D& self, Collider2D& other) {
    GameObject* go = self.GetGameObject();
    if (!go) return;
    if (self._listenersVersion != go->ComponentsVersion()) {
        self._listenersVersion = go->ComponentsVersion();
        self._listeners.clear();
        for (int i = 0; i < go->ComponentCount(); ++i) {
            Component* c = go->GetComponentAt(i);
            if (auto* listener = dynamic_cast<ITriggerListener2D*>(c)) self._listeners.emplace_back(c, listener);
        }
    }
    // A listener may add or remove components, or destroy objects: work on a copy and check each before its call
    // (a component destroyed during the step stays readable until the end of the next frame).
    constexpr size_t kInline = 8;
    std::pair<Component*, ITriggerListener2D*> inlineCopy[kInline];
    decltype(self._listeners) heapCopy;
    const size_t n = self._listeners.size();
    std::pair<Component*, ITriggerListener2D*>* listeners = inlineCopy;
    if (n > kInline) {
        heapCopy = self._listeners;
        listeners = heapCopy.data();
    } else {
        std::copy(self._listeners.begin(), self._listeners.end(), inlineCopy);
    }
    for (size_t i = 0; i < n; ++i) {
        auto [c, listener] = listeners[i];
        if (c->LifeHandle()->object != c || !c->IsActiveAndEnabled()) continue;
        try {
            switch (call) {
                case Call::Enter:
                    listener->OnTriggerEnter2D(other);
                    break;
                case Call::Stay:
                    listener->OnTriggerStay2D(other);
                    break;
                case Call::Exit:
                    listener->OnTriggerExit2D(other);
                    break;
            }
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a trigger callback: ") + e.what(), c);
        }
    }
}

void Physics2DWorld::PrefetchForStay(size_t i) const {
    // Each stay reads both colliders, their objects, their listener lists, then each listener and its life: a
    // crowd's contacts lie all over memory, so the contacts ahead are asked for in steps, each once the step
    // before has come in. Only live contacts are read through: a dead one's colliders may be gone.
    constexpr size_t kColliders = 6, kObjects = 3, kListeners = 1;
    const size_t n = _contacts.size();
    if (i + kColliders < n) {
        PrefetchBytes<2 * 64>(_contacts[i + kColliders].a);
        PrefetchBytes<2 * 64>(_contacts[i + kColliders].b);
    }
    if (i + kObjects < n && !_contacts[i + kObjects].dead)
        for (const Collider2D* c : {_contacts[i + kObjects].a, _contacts[i + kObjects].b}) {
            PrefetchBytes<64>(c->GetGameObject());
            PrefetchBytes<64>(c->_listeners.data());
        }
    if (i + kListeners < n && !_contacts[i + kListeners].dead)
        for (const Collider2D* c : {_contacts[i + kListeners].a, _contacts[i + kListeners].b}) {
            // A list older than the object's components may name components that are gone.
            const GameObject* go = c->GetGameObject();
            if (!go || c->_listenersVersion != go->ComponentsVersion()) continue;
            for (const auto& [component, listener] : c->_listeners) {
                PrefetchBytes<2 * 64>(component);
                PrefetchBytes<64>(component->LifeHandle().get());
            }
        }
}

void Physics2DWorld::TestPair(uint32_t x, uint32_t y) {
    const SweepEntry& ei = _sweep[x];
    const SweepEntry& ej = _sweep[y];
    if (ej.otherLo >= ei.otherHi || ei.otherLo >= ej.otherHi || ei.object == ej.object) return;
    if (!ShapesOverlap(_shapes[static_cast<size_t>(ei.index)], _shapes[static_cast<size_t>(ej.index)])) return;
    Collider2D* ci = _colliders[static_cast<size_t>(ei.index)];
    Collider2D* cj = _colliders[static_cast<size_t>(ej.index)];
    if (ei.id < ej.id)
        _found.push_back(Contact{ci, cj, ei.id, ej.id, false, false, false});
    else
        _found.push_back(Contact{cj, ci, ej.id, ei.id, false, false, false});
}

// Every pair of one list whose spans along the sweep axis overlap (the later one starts before the earlier ends).
void Physics2DWorld::SweepWithin(const std::vector<uint32_t>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        const float hi = _sweep[list[i]].hi;
        for (size_t j = i + 1; j < list.size() && _sweep[list[j]].lo < hi; ++j) TestPair(list[i], list[j]);
    }
}

// The same between two lists: each pair is met from its earlier entry in sweep order.
void Physics2DWorld::SweepBetween(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<uint32_t>& from = pass == 0 ? a : b;
        const std::vector<uint32_t>& to = pass == 0 ? b : a;
        size_t first = 0;
        for (const uint32_t x : from) {
            while (first < to.size() && to[first] < x) ++first;
            const float hi = _sweep[x].hi;
            for (size_t j = first; j < to.size() && _sweep[to[j]].lo < hi; ++j) TestPair(x, to[j]);
        }
    }
}

void Physics2DWorld::SortSweep(size_t settled) {
    const auto less = [](const SweepEntry& l, const SweepEntry& r) { return l.lo != r.lo ? l.lo < r.lo : l.id < r.id; };
    const auto begin = _sweep.begin();
    const auto middle = begin + static_cast<std::ptrdiff_t>(settled);
    // What was there last step has moved a little: an insertion sort finishes it, unless it moved much.
    const size_t budget = 4 * settled + 64;
    size_t moves = 0;
    for (size_t i = 1; i < settled; ++i) {
        if (!less(_sweep[i], _sweep[i - 1])) continue;
        const SweepEntry entry = _sweep[i];
        size_t j = i;
        for (; j > 0 && less(entry, _sweep[j - 1]); --j) _sweep[j] = _sweep[j - 1];
        _sweep[j] = entry;
        moves += i - j;
        if (moves > budget) {
            std::sort(begin, middle, less);
            break;
        }
    }
    // A new entry may belong anywhere. A few are each put in place by a search and a shift; more are sorted
    // apart and merged, else a crowd's spawns would each shift half the list.
    constexpr size_t kFewNew = 4;
    if (_sweep.size() - settled <= kFewNew) {
        for (size_t i = settled; i < _sweep.size(); ++i) {
            const SweepEntry entry = _sweep[i];
            const auto end = begin + static_cast<std::ptrdiff_t>(i);
            const auto at = std::upper_bound(begin, end, entry, less);
            std::move_backward(at, end, end + 1);
            *at = entry;
        }
        return;
    }
    std::sort(middle, _sweep.end(), less);
    _sweepMerge.resize(_sweep.size());
    std::merge(begin, middle, middle, _sweep.end(), _sweepMerge.begin(), less);
    _sweep.swap(_sweepMerge);
}

void Physics2DWorld::NoteContact(Collider2D& collider, uint32_t index) {
    if (collider._contactsStep != _steps) {
        collider._contactsStep = _steps;
        collider._contactIndices.clear();
    }
    collider._contactIndices.push_back(index);
}

void Physics2DWorld::Step() {
    if (_busy) return;
    ++_busy;
    const size_t n = _colliders.size();
    _shapes.resize(n);
    _owners.resize(n);
    _order.clear();
    // A collider's shape reads the collider, its object and its transform's matrix, three places apart in memory:
    // each is asked for a few colliders ahead, the collider first, so that the next hop's address has arrived
    // by the time it is needed.
    constexpr size_t kColliderAhead = 8;
    constexpr size_t kObjectAhead = 5;
    constexpr size_t kTransformAhead = 2;
    for (size_t i = 0; i < n; ++i) {
        if (i + kColliderAhead < n) PrefetchBytes<64>(_colliders[i + kColliderAhead]);
        if (i + kObjectAhead < n) PrefetchBytes<64>(_colliders[i + kObjectAhead]->GetGameObject());
        if (i + kTransformAhead < n) PrefetchBytes<sizeof(Transform)>(_colliders[i + kTransformAhead]->GetTransform());
        const Collider2D* c = _colliders[i];
        _shapes[i] = c->WorldShape();
        // Kept now, while the collider and its object are at hand: the sweep below visits them in its own order.
        const GameObject* go = c->GetGameObject();
        const int layer = go ? go->Layer() : -1;
        _owners[i] = Owner{layer >= 0 && layer <= 31 ? 1u << layer : 0u, c->GetInstanceID(), go};
        if (_shapes[i].valid) _order.push_back(static_cast<int>(i));
    }

    // Sort and sweep along the longer side of the field (a portrait battle spreads along y), then the exact
    // test on what overlaps there and on the other axis. The sweep reads a flat list of bounds and layers.
    Vector2 lo{0, 0}, hi{0, 0};
    for (size_t k = 0; k < _order.size(); ++k) {
        const ColliderShape2D& s = _shapes[static_cast<size_t>(_order[k])];
        lo = k == 0 ? s.min : Vector2{std::min(lo.x, s.min.x), std::min(lo.y, s.min.y)};
        hi = k == 0 ? s.max : Vector2{std::max(hi.x, s.max.x), std::max(hi.y, s.max.y)};
    }
    const int sweep = hi.y - lo.y > hi.x - lo.x ? 1 : 0;
    const int other = 1 - sweep;
    // Things move a little a step: laid out in last step's order the entries are nearly sorted already; the new
    // ones follow. Pairs order by (lo, id), so the result is the same whichever way it was reached.
    _ranked.assign(_lastSweepSize, -1);
    _fresh.clear();
    for (const int index : _order) {
        const int rank = _sweepRanks[static_cast<size_t>(index)];
        if (rank >= 0 && rank < static_cast<int>(_ranked.size()) && _ranked[static_cast<size_t>(rank)] < 0)
            _ranked[static_cast<size_t>(rank)] = index;
        else
            _fresh.push_back(index);
    }
    _sweep.clear();
    const auto add = [&](int index) {
        const ColliderShape2D& s = _shapes[static_cast<size_t>(index)];
        const Owner& o = _owners[static_cast<size_t>(index)];
        _sweep.push_back(SweepEntry{Along(s.min, sweep), Along(s.max, sweep), Along(s.min, other), Along(s.max, other),
                                    o.layerBit, o.id, index, o.object});
    };
    for (const int index : _ranked)
        if (index >= 0) add(index);
    const size_t settled = _sweep.size();
    for (const int index : _fresh) add(index);
    SortSweep(settled);
    _lastSweepSize = _sweep.size();
    for (size_t k = 0; k < _sweep.size(); ++k) _sweepRanks[static_cast<size_t>(_sweep[k].index)] = static_cast<int>(k);
    // Each layer's entries in sweep order; only layers that meet are swept against each other (in a battle
    // most colliders are attacks, which never meet one another).
    for (auto& list : _byLayer) list.clear();
    for (uint32_t k = 0; k < _sweep.size(); ++k)
        if (_sweep[k].layerBit) _byLayer[std::countr_zero(_sweep[k].layerBit)].push_back(k);
    _found.clear();
    for (int la = 0; la < 32; ++la) {
        if (_byLayer[la].empty()) continue;
        for (int lb = la; lb < 32; ++lb) {
            if (_byLayer[lb].empty() || !((_matrix[la] >> lb) & 1u)) continue;
            if (la == lb)
                SweepWithin(_byLayer[la]);
            else
                SweepBetween(_byLayer[la], _byLayer[lb]);
        }
    }
    std::sort(_found.begin(), _found.end(),
              [](const Contact& l, const Contact& r) { return PairLess(l.idA, l.idB, r.idA, r.idB); });

    // Both lists are sorted by pair: walk them side by side.
    _merged.clear();
    _ended.clear();
    size_t o = 0, f = 0;
    while (o < _contacts.size() || f < _found.size()) {
        if (o < _contacts.size() && _contacts[o].dead) {
            ++o;
            continue;
        }
        const bool takeOld = f == _found.size() || (o < _contacts.size() && PairLess(_contacts[o].idA, _contacts[o].idB,
                                                                                     _found[f].idA, _found[f].idB));
        const bool same = o < _contacts.size() && f < _found.size() && _contacts[o].idA == _found[f].idA &&
                          _contacts[o].idB == _found[f].idB;
        if (same) {
            _merged.push_back(_contacts[o++]);
            ++f;
        } else if (takeOld) {
            _ended.push_back(_contacts[o]);
            ++o;
        } else {
            _merged.push_back(_found[f++]);
        }
    }
    _contacts.swap(_merged);
    // Only the colliders in contact are touched: a list made at an older step counts as empty.
    ++_steps;
    for (size_t i = 0; i < _contacts.size(); ++i) {
        NoteContact(*_contacts[i].a, static_cast<uint32_t>(i));
        NoteContact(*_contacts[i].b, static_cast<uint32_t>(i));
    }

    // Callbacks may end contacts (they are marked dead, not removed) but never add any until the next step.
    for (const Contact& c : _ended) {
        if (c.enteredA) Deliver(Call::Exit, *c.a, *c.b);
        if (c.enteredB) Deliver(Call::Exit, *c.b, *c.a);
    }
    for (size_t i = 0; i < _contacts.size(); ++i) {
        if (!_contacts[i].dead && !_contacts[i].enteredA) {
            _contacts[i].enteredA = true;
            Deliver(Call::Enter, *_contacts[i].a, *_contacts[i].b);
        }
        if (!_contacts[i].dead && !_contacts[i].enteredB) {
            _contacts[i].enteredB = true;
            Deliver(Call::Enter, *_contacts[i].b, *_contacts[i].a);
        }
    }
    for (size_t i = 0; i < _contacts.size(); ++i) {
        PrefetchForStay(i);
        if (_contacts[i].dead) continue;
        Deliver(Call::Stay, *_contacts[i].a, *_contacts[i].b);
        if (!_contacts[i].dead) Deliver(Call::Stay, *_contacts[i].b, *_contacts[i].a);
    }
    --_busy;
}

}  // namespace Engine
