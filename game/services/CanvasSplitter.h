#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "game/services/SplitParam.h"

// Splits the screen into a top and a bottom panel for each pair of its list, once, when it is created. The top
// panel takes `_topPanelRatio` of the safe area's height, measured down from the top of the screen.
class CanvasSplitter : public Engine::Component {
public:
    CanvasSplitter() = default;
    CanvasSplitter(const CanvasSplitter& other) = default;

    void SetSplitParams(std::vector<SplitParam> params) { _splitParamList = std::move(params); }
    void SetTopPanelRatio(float ratio) { _topPanelRatio = ratio; }

    void Awake() override;

    // Splits every pair with both panels set for a screen `height` pixels high and its safe area; pairs with a
    // panel missing are skipped. (On the desktop the resolution and the screen are both the drawable size.)
    void Split(Engine::Rect safeArea, int height) const;
    // Where the panels meet, as an anchor height.
    static float Boundary(float safeHeight, float topPanelRatio, float screenHeight);

private:
    std::vector<SplitParam> _splitParamList;
    float _topPanelRatio = 0.5f;
};
