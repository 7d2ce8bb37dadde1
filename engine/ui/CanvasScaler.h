#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace Engine {

// Sets its canvas's scale factor from the screen size. ScaleWithScreenSize blends (in log space) between
// matching the reference width (0) and the reference height (1).
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler& other) = default;

    ScaleMode Mode() const { return _mode; }
    void SetMode(ScaleMode mode) { _mode = mode; }
    Vector2 ReferenceResolution() const { return _reference; }
    void SetReferenceResolution(Vector2 size) { _reference = size; }
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);
    // Used in ConstantPixelSize mode.
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor) { _scaleFactor = factor; }

    // The canvas scale for a screen of this size; never zero or negative.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;

private:
    ScaleMode _mode = ScaleMode::ScaleWithScreenSize;
    Vector2 _reference{1080.0f, 1920.0f};
    float _match = 0.0f;
    float _scaleFactor = 1.0f;
};

}  // namespace Engine
