#pragma once

#include <memory>
#include <string>

namespace Engine {

class Object;

// Shared between an object and every Ref to it; `object` turns null when the object is destroyed.
struct LifeBlock {
    Object* object = nullptr;
};

// A fresh life block (with its count) from the block pool: objects come and go all through a fight.
std::shared_ptr<LifeBlock> MakeLifeBlock();

// Base of everything that lives in the engine's world (game objects, components, assets).
class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    virtual const std::string& Name() const;
    virtual void SetName(std::string name);
    int GetInstanceID() const { return _instanceId; }

    // True from the moment Destroy is asked until the object is gone at the end of the frame.
    bool IsDestroyPending() const { return _destroyPending; }
    const std::shared_ptr<LifeBlock>& LifeHandle() const { return _life; }

    // Deferred: the object stays valid until the end of the frame, then every Ref to it reads as none.
    static void Destroy(Object* object);
    static void DestroyImmediate(Object* object);

protected:
    Object();
    // A copy is a new object: a fresh identity and life, the same name.
    Object(const Object& other);

    virtual void OnDestroyRequested(bool immediate);
    void MarkDestroyPending() { _destroyPending = true; }
    // Every Ref to this object reads as none from here on.
    void MarkDead();
    // Used by Instantiate: Refs copied into the clone already point at this block.
    void AdoptLife(std::shared_ptr<LifeBlock> life);

private:
    // Shared by an object's copies: a fight clones the same templates again and again, and a name longer than
    // a string keeps in place would take a heap block for every copy.
    std::shared_ptr<const std::string> _name;
    std::shared_ptr<LifeBlock> _life;
    // Last, next to what a component keeps of its own, so that a walk's reads of it start as late as they can.
    int _instanceId;
    bool _destroyPending = false;

    friend class Runtime;
    friend class GameObject;
};

}  // namespace Engine
