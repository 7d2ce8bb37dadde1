/*
 * Places pairs of panels by their anchors so that they meet at one common height. Awake splits
 * with the values held at that moment, so the list and the ratio must be set before it runs.
 */
#include "game/services/CanvasSplitter.h"

#include "engine/core/Screen.h"

void CanvasSplitter::Awake() {
    Split(Engine::Screen::SafeArea(), Engine::Screen::Height());
}

float CanvasSplitter::Boundary(float safeHeight, float topPanelRatio, float screenHeight) {
    // Anchors count up from the bottom, hence the 1 minus: safe height 2000, ratio 0.6 and screen
    // 2400 give 1 - 1200 / 2400 = 0.5.
    return 1.0f - safeHeight * topPanelRatio / screenHeight;
}

void CanvasSplitter::Split(Engine::Rect safeArea, int height) const {
    if (height <= 0) return;
    const float h = static_cast<float>(height);
    const float b = Boundary(safeArea.height, _topPanelRatio, h);
    for (const SplitParam& param : _splitParamList) {
        Engine::RectTransform* top = param.TopPanel.Get();
        Engine::RectTransform* bottom = param.BottomPanel.Get();
        if (!top || !bottom) continue;
        top->SetAnchorMin({0.0f, b});
        // The safe area moves only the outer edges.
        top->SetAnchorMax({1.0f, param.IsSafeAreaEnabled ? (safeArea.y + safeArea.height) / h : 1.0f});
        top->SetOffsetMax({0.0f, 0.0f});
        bottom->SetAnchorMin({0.0f, param.IsSafeAreaEnabled ? safeArea.y / h : 0.0f});
        bottom->SetAnchorMax({1.0f, b});
        bottom->SetOffsetMax({0.0f, 0.0f});
    }
}
