/*
 * Gives each object a unique id and a shared life block through which others can tell whether it
 * still exists. Destroy requests go through the virtual OnDestroyRequested, and MarkDead then
 * clears the block's pointer.
 */
#include "engine/core/Object.h"

#include "engine/core/BlockPool.h"
#include "engine/core/ObjectIds.h"

namespace Engine {

namespace {
int lastInstanceId = 0;
int NextInstanceId() {
    return ++lastInstanceId;
}
}  // namespace

std::shared_ptr<LifeBlock> MakeLifeBlock() {
    return MakePooledShared<LifeBlock>();
}

int LastObjectInstanceId() {
    return lastInstanceId;
}

Object::Object() : _life(MakeLifeBlock()), _instanceId(NextInstanceId()) {
    _life->object = this;
}

// Only the name pointer is shared; the pending flag is not copied, so a copy of an object awaiting
// destruction starts out live.
Object::Object(const Object& other) : _name(other._name), _life(MakeLifeBlock()), _instanceId(NextInstanceId()) {
    _life->object = this;
}

const std::string& Object::Name() const {
    static const std::string none;
    return _name ? *_name : none;
}

void Object::SetName(std::string name) {
    if (name.empty())
        _name.reset();
    else
        _name = MakePooledShared<const std::string>(std::move(name));
}

Object::~Object() {
    MarkDead();
}

void Object::MarkDead() {
    // Clears the block only while it still points here, leaving one that refers to another object
    // untouched.
    if (_life && _life->object == this) _life->object = nullptr;
}

void Object::AdoptLife(std::shared_ptr<LifeBlock> life) {
    // Handles to the old block must read null before it is let go.
    MarkDead();
    _life = std::move(life);
    _life->object = this;
}

void Object::Destroy(Object* object) {
    // A repeated Destroy does nothing, whereas DestroyImmediate still goes through on a pending
    // object.
    if (object && !object->_destroyPending) object->OnDestroyRequested(false);
}

void Object::DestroyImmediate(Object* object) {
    if (object) object->OnDestroyRequested(true);
}

void Object::OnDestroyRequested(bool) {
    // Plain objects (assets) are owned elsewhere; destroying one only ends the references to it.
    _destroyPending = true;
    MarkDead();
}

}  // namespace Engine
