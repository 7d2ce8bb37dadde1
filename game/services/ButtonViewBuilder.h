#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace Engine {
class RectTransform;
}

class ButtonView;

// How a button looks: the tinted button picture, an optional icon above an optional caption.
struct ButtonViewStyle {
    Engine::Color color = Engine::Color::FromHex(0x3D4A85);
    std::string iconKey;
    std::string caption;
    float captionSize = 48.0f;
    bool isDeny = false;
};

// Builds the objects of a ButtonView on an existing rect. The disable mask is the last child, so it draws above
// the button and takes the touches: a masked button cannot be pressed, while the engine button stays
// interactable underneath.
class ButtonViewBuilder {
public:
    static constexpr const char* kButtonSpriteKey = "Sprite/UI/Button";

    static ButtonView* Build(Engine::RectTransform* rect, const ButtonViewStyle& style);
};
