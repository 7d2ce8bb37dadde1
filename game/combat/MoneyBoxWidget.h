#pragma once

#include <string>

namespace Engine {
class Transform;
}
class MoneyBoxView;

// Builds a counter box under a screen's canvas: icon and number, the coin ring under its shooting view, the
// goal point on the icon and the landing line below the enemies. The box's scope (money or card token) is added
// by the caller.
struct MoneyBoxWidget {
    struct Layout {
        float x = 0.0f;  // the box's centre on its parent
        float y = 0.0f;
        float landingY = -400.0f;  // on the parent, where coins land
        int ringSize = 10;
        bool frame = true;  // off where the screen draws the box's frame itself
    };
    static MoneyBoxView* Build(Engine::Transform* parent, const std::string& name, const std::string& spriteKey,
                               const Layout& layout);
};
