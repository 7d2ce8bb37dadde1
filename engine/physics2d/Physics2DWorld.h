#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics2d/Collider2D.h"

namespace Engine {

// The runtime's trigger contacts. Once per fixed step (FramePhase::FixedStep) it finds the overlapping pairs of
// live colliders whose layers meet, then calls, on every live component of both objects that implements
// ITriggerListener2D: exits of pairs that came apart, enters of new pairs, stays of every overlapping pair. Pairs
// are ordered by the colliders' instance ids (lower first; the lower one's object hears first), so a run
// replays the same. Touching edges do not overlap; two colliders of one object never meet.
class Physics2DWorld : public RuntimeService {
public:
    Physics2DWorld();
    ~Physics2DWorld() override;
    Physics2DWorld(const Physics2DWorld&) = delete;
    Physics2DWorld& operator=(const Physics2DWorld&) = delete;

    static Physics2DWorld& Get() { return Runtime::Current().GetService<Physics2DWorld>(); }

    // The trigger step; the fixed-step hook calls it.
    void Step();

    // All layers meet until told otherwise. Layers outside 0..31 are refused with an error.
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    int ColliderCount() const { return static_cast<int>(_colliders.size()); }
    // Overlapping pairs after the last step.
    int ContactCount() const;

private:
    friend class Collider2D;

    struct Contact {
        Collider2D* a;
        Collider2D* b;
        int idA;
        int idB;
        // Each side hears its exit only after its enter.
        bool enteredA;
        bool enteredB;
        bool dead;
    };
    enum class Call { Enter, Stay, Exit };

    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    bool LayersMeet(int layer1, int layer2) const;
    void Deliver(Call call, Collider2D& self, Collider2D& other);
    // Adds the index to the collider's list of where its contacts sit, made anew at each step.
    void NoteContact(Collider2D& collider, uint32_t index);
    // Asks memory for what the stay calls of the contacts after the i-th will read.
    void PrefetchForStay(size_t i) const;
    // The broad phase over _sweep (indices in sweep order), adding what overlaps to _found.
    void TestPair(uint32_t x, uint32_t y);
    void SweepWithin(const std::vector<uint32_t>& list);
    void SweepBetween(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);
    // Sorts _sweep by (lo, id): its first `settled` entries are in last step's order, so nearly sorted; the rest
    // are new this step and may belong anywhere.
    void SortSweep(size_t settled);

    std::vector<Collider2D*> _colliders;
    std::vector<Contact> _contacts;
    uint32_t _matrix[32];
    int _busy = 0;
    uint64_t _steps = 0;  // steps run, for the colliders' lists of their contacts
    Runtime::HookId _hook = 0;

    // A live collider's bounds along the sweep axis and the other one, with its layer's bit (none for a layer
    // outside 0..31, which meets nothing).
    struct SweepEntry {
        float lo, hi, otherLo, otherHi;
        uint32_t layerBit;
        int id;
        int index;
        const GameObject* object;
    };

    // What the sweep needs of a collider besides its shape, by slot.
    struct Owner {
        uint32_t layerBit;
        int id;
        const GameObject* object;
    };

    // Reused between steps.
    std::vector<ColliderShape2D> _shapes;
    std::vector<Owner> _owners;
    std::vector<int> _order;
    std::vector<SweepEntry> _sweep;
    std::vector<SweepEntry> _sweepMerge;  // where the settled and the new entries meet, then swapped in
    // Last step's sweep order: each collider's place in it, by slot (a hint for the next sort only).
    std::vector<int> _sweepRanks;
    size_t _lastSweepSize = 0;
    std::vector<int> _ranked;
    std::vector<int> _fresh;
    std::vector<uint32_t> _byLayer[32];
    std::vector<Contact> _found;
    std::vector<Contact> _merged;
    std::vector<Contact> _ended;
};

}  // namespace Engine
