#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Clips its children to its object's rect, like RectMask2D (masks are rectangular here), and can hide the
// graphic on its own object while still clipping with it.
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
