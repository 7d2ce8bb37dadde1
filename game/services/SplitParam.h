#pragma once

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"

// One pair of panels that CanvasSplitter divides, optionally kept inside the safe area at the outer edges.
struct SplitParam {
    Engine::Ref<Engine::RectTransform> TopPanel;
    Engine::Ref<Engine::RectTransform> BottomPanel;
    bool IsSafeAreaEnabled = false;
};
