#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/assets/AssetSystem.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

// What a ComponentReference hands out: the asset system's request and the component T of its object (null when
// the object has none).
template <class T>
struct ComponentHandle {
    Engine::OperationHandle source;
    T* component = nullptr;
};

// A reference, by asset key, to an object template that carries a component T: instantiates or loads it and
// yields that component. Load failures fail the task; the handles belong to the caller.
template <class T>
class ComponentReference {
public:
    explicit ComponentReference(std::string guid) : _guid(std::move(guid)) {}

    const std::string& AssetGuid() const { return _guid; }

    Engine::Task<ComponentHandle<T>> InstantiateUnderParentAsync(Engine::Transform* parent,
                                                                 bool instantiateInWorldSpace) {
        return FromInstance(Engine::AssetSystem::Current().InstantiateAsync(_guid, parent, instantiateInWorldSpace),
                            std::nullopt);
    }
    // The rotation is accepted and not applied: the instance keeps the identity rotation.
    Engine::Task<ComponentHandle<T>> InstantiateAtAsync(Engine::Vector3 position, Engine::Quaternion /*rotation*/,
                                                        Engine::Transform* parent) {
        return FromInstance(Engine::AssetSystem::Current().InstantiateAsync(_guid, parent, false), position);
    }
    // The template itself, not a copy.
    Engine::Task<ComponentHandle<T>> LoadComponentAsync() {
        return FromTemplate(Engine::AssetSystem::Current().LoadAssetAsync<Engine::GameObject>(_guid));
    }

    // Destroys the component's instance (when there is one), then gives the request back.
    static void ReleaseInstance(ComponentHandle<T>& handle) {
        Engine::AssetSystem& assets = Engine::AssetSystem::Current();
        if (handle.component) assets.ReleaseInstance(handle.component->GetGameObject());
        if (handle.source.IsValid()) assets.Release(handle.source);
        handle.component = nullptr;
    }

    // Only an object template that carries a T is a valid target; a path alone never is.
    static bool ValidateAsset(const Engine::Object* object) {
        const auto* go = dynamic_cast<const Engine::GameObject*>(object);
        return go && go->IsTemplate() && go->template GetComponent<T>() != nullptr;
    }
    static bool ValidateAsset(const std::string& /*path*/) { return false; }

private:
    // The position by value: the task is lazy and runs after the caller's arguments are gone.
    static Engine::Task<ComponentHandle<T>> FromInstance(Engine::InstanceHandle handle,
                                                         std::optional<Engine::Vector3> at) {
        Engine::Task<Engine::GameObject*> wait = handle.ToTask();
        Engine::GameObject* instance = co_await wait;
        if (instance && at) {
            instance->GetTransform()->SetPosition(*at);
            instance->GetTransform()->SetRotation(Engine::Quaternion::Identity());
        }
        co_return ComponentHandle<T>{handle, instance ? instance->template GetComponent<T>() : nullptr};
    }
    static Engine::Task<ComponentHandle<T>> FromTemplate(Engine::AssetHandle<Engine::GameObject> handle) {
        Engine::Task<std::shared_ptr<Engine::GameObject>> wait = handle.ToTask();
        std::shared_ptr<Engine::GameObject> object = co_await wait;
        co_return ComponentHandle<T>{handle, object ? object->template GetComponent<T>() : nullptr};
    }

    std::string _guid;
};
