/*
 * Offers parenting, child lookup and layer changes for either an object or a component, and logs
 * an error when one is missing. Component overloads find the owning object with ObjectOf and then
 * follow the same route as the object ones, so a null component is reported like a null object.
 * After such an error, queries give false or null and setters change nothing. The null checks come
 * before the transform is used, and SetLayerTree relies on them.
 */
#include "framework/core/TransformUtility.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"

namespace BrelFramework::Fw {

namespace {

// Lets null through without a report, leaving that to Missing or Reparent, so one mistake is
// logged once.
Engine::GameObject* ObjectOf(const Engine::Component* component) {
    return component ? component->GetGameObject() : nullptr;
}

// A missing object is a caller's mistake: reported, and the call gives none.
bool Missing(const Engine::GameObject* object, const char* operation) {
    if (object) return false;
    // Overloads for objects and components share the operation name, so the message does not tell
    // which of them was called.
    Engine::Log::Error(std::string("TransformUtility.") + operation + ": no object");
    return true;
}

void Reparent(Engine::GameObject* child, const Engine::GameObject* parent, bool worldPositionStays) {
    // A null parent is an error here, not a way to make the child a root. When both are null, only
    // the missing child is reported.
    if (!child || !parent) {
        Engine::Log::Error(child ? "TransformUtility: no parent to put the object under"
                                 : "TransformUtility: no object to re-parent");
        return;
    }
    child->GetTransform()->SetParent(parent->GetTransform(), worldPositionStays);
}

// Sets the object first, then goes down each branch in turn. The object must not be null, and the
// recursion goes as deep as the hierarchy.
void SetLayerTree(Engine::GameObject* object, int layer) {
    object->SetLayer(layer);
    for (Engine::Transform* child : object->GetTransform()->Children()) SetLayerTree(child->GetGameObject(), layer);
}

}  // namespace

// Without the flag the child keeps its place in the world. Take a root at x = 5 put under an
// unrotated, unscaled parent at x = 3: with true it stays at 5 and its local x becomes 2; with
// false its local x stays 5 and it moves to 8.
void TransformUtility::SetParentObjectUnderComponent(Engine::GameObject* child, const Engine::Component* parent) {
    Reparent(child, ObjectOf(parent), true);
}

void TransformUtility::SetParentObjectUnderComponent(Engine::GameObject* child, const Engine::Component* parent,
                                                     bool worldPositionStays) {
    Reparent(child, ObjectOf(parent), worldPositionStays);
}

void TransformUtility::SetParentObjectUnderObject(Engine::GameObject* child, const Engine::GameObject* parent) {
    Reparent(child, parent, true);
}

void TransformUtility::SetParentObjectUnderObject(Engine::GameObject* child, const Engine::GameObject* parent,
                                                  bool worldPositionStays) {
    Reparent(child, parent, worldPositionStays);
}

// Moves the whole object that owns the child component, together with everything below it.
void TransformUtility::SetParentComponentUnderComponent(const Engine::Component* child,
                                                        const Engine::Component* parent) {
    Reparent(ObjectOf(child), ObjectOf(parent), true);
}

void TransformUtility::SetParentComponentUnderComponent(const Engine::Component* child, const Engine::Component* parent,
                                                        bool worldPositionStays) {
    Reparent(ObjectOf(child), ObjectOf(parent), worldPositionStays);
}

void TransformUtility::SetParentComponentUnderObject(const Engine::Component* child, const Engine::GameObject* parent) {
    Reparent(ObjectOf(child), parent, true);
}

void TransformUtility::SetParentComponentUnderObject(const Engine::Component* child, const Engine::GameObject* parent,
                                                     bool worldPositionStays) {
    Reparent(ObjectOf(child), parent, worldPositionStays);
}

bool TransformUtility::HasChildren(const Engine::GameObject* object) {
    // Missing comes first so that a null object is never dereferenced. False thus means either no
    // children or no object; only the second case is logged.
    return !Missing(object, "HasChildren") && object->GetTransform()->ChildCount() > 0;
}

bool TransformUtility::HasChildren(const Engine::Component* component) {
    return HasChildren(ObjectOf(component));
}

Engine::GameObject* TransformUtility::GetChildObject(const Engine::GameObject* object, int index) {
    if (Missing(object, "GetChildObject")) return nullptr;
    Engine::Transform* child = object->GetTransform()->GetChild(index);
    // A null child gives null without a log entry; how an index out of range is treated is up to
    // GetChild.
    return child ? child->GetGameObject() : nullptr;
}

Engine::GameObject* TransformUtility::GetChildObject(const Engine::Component* component, int index) {
    return GetChildObject(ObjectOf(component), index);
}

Engine::GameObject* TransformUtility::GetParentObject(const Engine::GameObject* object) {
    // The conditional keeps a null object from being dereferenced. A root also gives null, but
    // without an error.
    Engine::Transform* parent = Missing(object, "GetParentObject") ? nullptr : object->GetTransform()->Parent();
    return parent ? parent->GetGameObject() : nullptr;
}

Engine::GameObject* TransformUtility::GetParentObject(const Engine::Component* component) {
    return GetParentObject(ObjectOf(component));
}

// Affects this object alone; its children keep their layers, unlike with SetLayerRecursively.
void TransformUtility::SetLayerByName(Engine::GameObject* object, std::string_view layerName) {
    if (!Missing(object, "SetLayerByName")) object->SetLayer(Engine::LayerMask::NameToLayer(layerName));
}

void TransformUtility::SetLayerByName(const Engine::Component* component, std::string_view layerName) {
    SetLayerByName(ObjectOf(component), layerName);
}

void TransformUtility::SetLayerRecursively(Engine::GameObject* object, int layer) {
    if (!Missing(object, "SetLayerRecursively")) SetLayerTree(object, layer);
}

// The name is looked up once here, before the null check, and the walk then uses the number for
// each object in the tree.
void TransformUtility::SetLayerRecursively(Engine::GameObject* object, std::string_view layerName) {
    SetLayerRecursively(object, Engine::LayerMask::NameToLayer(layerName));
}

void TransformUtility::SetLayerRecursively(const Engine::Component* component, int layer) {
    SetLayerRecursively(ObjectOf(component), layer);
}

// Passes through the object overload with a name, then the one with a number, where a missing
// object is finally reported.
void TransformUtility::SetLayerRecursively(const Engine::Component* component, std::string_view layerName) {
    SetLayerRecursively(ObjectOf(component), layerName);
}

}  // namespace BrelFramework::Fw
