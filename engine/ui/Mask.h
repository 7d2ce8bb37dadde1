#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Shows its children only where the sprite of the image on its object is opaque (the gauge fill inside its
// rounded track); without a sprite image it clips to the rect, like RectMask2D, which is cheaper. It can hide
// the graphic on its own object while still masking with it. The pointer is clipped to the rect.
class Mask : public Component {
public:
    Mask() = default;
    Mask(const Mask& other) = default;

    bool ShowMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool show) { _showMaskGraphic = show; }

private:
    bool _showMaskGraphic = true;
};

}  // namespace Engine
