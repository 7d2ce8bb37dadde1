#pragma once

#include <string>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace BrelFramework::Fw {

// What the sample screens share when they build their pages in code.
class SampleLayout {
public:
    static constexpr float RowSpacing = 20.0f;

    // A new, unparented row: a horizontal layout group with RowSpacing that leaves its children's sizes alone,
    // sized to its content.
    static Engine::GameObject* CreateRow(std::string name);
    // Under `parent` without keeping the world placement, then at local zero, identity rotation and unit scale.
    static void PlaceUnder(Engine::GameObject* child, Engine::Transform* parent);
};

}  // namespace BrelFramework::Fw
