#pragma once

#include <string_view>

namespace Engine {
class Component;
class GameObject;
}  // namespace Engine

namespace BrelFramework::Fw {

// Re-parenting and small hierarchy questions, for an object given as itself or as one of its components.
// worldPositionStays true keeps the world position, rotation and scale; false keeps the local ones; the forms
// without it keep the world placement. A missing child or parent is logged as an error and changes nothing.
class TransformUtility {
public:
    static void SetParentObjectUnderComponent(Engine::GameObject* child, const Engine::Component* parent);
    static void SetParentObjectUnderComponent(Engine::GameObject* child, const Engine::Component* parent,
                                              bool worldPositionStays);
    static void SetParentObjectUnderObject(Engine::GameObject* child, const Engine::GameObject* parent);
    static void SetParentObjectUnderObject(Engine::GameObject* child, const Engine::GameObject* parent,
                                           bool worldPositionStays);
    static void SetParentComponentUnderComponent(const Engine::Component* child, const Engine::Component* parent);
    static void SetParentComponentUnderComponent(const Engine::Component* child, const Engine::Component* parent,
                                                 bool worldPositionStays);
    static void SetParentComponentUnderObject(const Engine::Component* child, const Engine::GameObject* parent);
    static void SetParentComponentUnderObject(const Engine::Component* child, const Engine::GameObject* parent,
                                              bool worldPositionStays);

    static bool HasChildren(const Engine::GameObject* object);
    static bool HasChildren(const Engine::Component* component);
    // The object of the child at that index; null (with the engine's error) when the index is out of range.
    static Engine::GameObject* GetChildObject(const Engine::GameObject* object, int index);
    static Engine::GameObject* GetChildObject(const Engine::Component* component, int index);
    // Null for a root.
    static Engine::GameObject* GetParentObject(const Engine::GameObject* object);
    static Engine::GameObject* GetParentObject(const Engine::Component* component);

    // The object's own layer only. An unknown name sets the engine's "no layer" number (-1) as it is.
    static void SetLayerByName(Engine::GameObject* object, std::string_view layerName);
    static void SetLayerByName(const Engine::Component* component, std::string_view layerName);
    // The object and its whole subtree, depth first, each parent before its children.
    static void SetLayerRecursively(Engine::GameObject* object, int layer);
    static void SetLayerRecursively(Engine::GameObject* object, std::string_view layerName);
    static void SetLayerRecursively(const Engine::Component* component, int layer);
    static void SetLayerRecursively(const Engine::Component* component, std::string_view layerName);
};

}  // namespace BrelFramework::Fw
