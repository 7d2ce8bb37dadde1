#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"

// The HUD's wave gauge: its mask stands at the current wave's mark, jumping to the first wave it is shown and
// gliding to every later one.
class BattleProgressView : public Engine::Component {
public:
    // The mask's local x at each wave's mark.
    static constexpr std::array<float, 3> kMaskPositions{74.0f, 368.0f, 680.0f};
    static constexpr float kGlideSeconds = 1.5f;

    BattleProgressView() = default;
    BattleProgressView(const BattleProgressView& other) = default;

    void SetGaugeMaskTransform(Engine::RectTransform* rect) { _gaugeMaskTransform = rect; }
    Engine::RectTransform* GaugeMaskTransform() const { return _gaugeMaskTransform.Get(); }
    int CurrentIndex() const { return _currentIndex; }

    void SetProgressMax(int progressMax) { _progressMax = progressMax; }
    void SetProgress(int index);
    // A stage with more waves than marks stays on the last mark; a negative index stands on the first.
    static float MaskPositionOf(int index);

private:
    void Glide();

    Engine::Ref<Engine::RectTransform> _gaugeMaskTransform;
    int _currentIndex = -1;
    int _progressMax = -1;
};
