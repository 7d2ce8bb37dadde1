#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace Engine {
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace Engine

// Small helpers for the C++ builders of screens and object templates.
class UiBuildUtil {
public:
    // A rect between two anchors with the given offsets.
    static Engine::RectTransform* Stretch(const char* name, Engine::Transform* parent, Engine::Vector2 anchorMin,
                                          Engine::Vector2 anchorMax, Engine::Vector2 offsetMin = {},
                                          Engine::Vector2 offsetMax = {});
    // A rect of `size` whose pivot sits at `position` from the anchor point.
    static Engine::RectTransform* Box(const char* name, Engine::Transform* parent, Engine::Vector2 anchor,
                                      Engine::Vector2 pivot, Engine::Vector2 position, Engine::Vector2 size);
    // The picture under `key`, loaded now; null, with an error logged, when it is missing.
    static std::shared_ptr<Engine::Sprite> LoadSprite(const std::string& key);
    // An image on `rect` showing the picture under `key` (none for an empty key) in `color`; it lets the
    // pointer through.
    static Engine::Image* AddImage(Engine::RectTransform* rect, const std::string& key,
                                   Engine::Color color = Engine::Color::White());
    // Like AddImage, stretched by nine slices so that the picture's rounded corners keep their size. The UI
    // pictures' edges are known here (Button, Panel, GaugeBar, GaugeFill); they are set on the shared sprite once.
    static Engine::Image* AddSlicedImage(Engine::RectTransform* rect, const std::string& key,
                                         Engine::Color color = Engine::Color::White());
    // A centred label in the game's type; it lets the pointer through.
    static Engine::Text* AddLabel(Engine::RectTransform* rect, std::string text, float size, bool bold,
                                  Engine::Color color);
};
