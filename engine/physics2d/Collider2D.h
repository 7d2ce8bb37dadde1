#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace Engine {

class Collider2D;

// Components that want trigger contacts of the colliders on their object implement this. `other` is valid
// for the call only; keep a Ref to it beyond.
class ITriggerListener2D {
public:
    virtual ~ITriggerListener2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    // Every fixed step for every overlapping pair, the step of the enter included.
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

// A collider's shape in the world's xy plane, as the trigger step sees it.
struct ColliderShape2D {
    bool circle = false;
    Vector2 center;
    float radius = 0.0f;
    Vector2 corners[4];  // a box, turned and scaled with its transform
    Vector2 min;
    Vector2 max;
    bool valid = false;  // false when the transform gives a non-finite shape
};

// A trigger area on an object (a UI object's rect transform or a world transform), in the object's local
// units: its transform's position, rotation about z and scale (the canvas's too) place it in the world. A live,
// enabled collider takes part in the trigger step; disabling it, deactivating or destroying its object ends
// its contacts at once, with exit calls.
class Collider2D : public Component {
public:
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset) { _offset = offset; }
    // Colliders here are triggers only.
    bool IsTrigger() const { return true; }
    ColliderShape2D WorldShape() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D& other) : Component(other), _offset(other._offset) {}
    // Fills the shape in world space; the caller works out the bounds.
    virtual void BuildShape(ColliderShape2D& shape) const = 0;

private:
    friend class Physics2DWorld;
    Vector2 _offset;
    int _slot = -1;
    // The listeners on the object, kept while its components stay the same (GameObject::ComponentsVersion).
    uint64_t _listenersVersion = 0;
    std::vector<std::pair<Component*, ITriggerListener2D*>,
                BlockPoolAllocator<std::pair<Component*, ITriggerListener2D*>>>
        _listeners;
    // Where this collider's contacts sit in the world's list, as of the world's step `_contactsStep` (a list of
    // an older step is stale: the collider had no contact at the last step).
    std::vector<uint32_t, BlockPoolAllocator<uint32_t>> _contactIndices;
    uint64_t _contactsStep = 0;
};

}  // namespace Engine
