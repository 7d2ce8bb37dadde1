#pragma once

#include <string>

namespace Engine {
class Component;
class Image;
}  // namespace Engine

// Loads a growth ladder's icon into an image, started without waiting and dropped when `owner` goes.
class LevelUpIconLoader {
public:
    static void Load(Engine::Image* image, const std::string& iconLabel, const Engine::Component* owner);
};
