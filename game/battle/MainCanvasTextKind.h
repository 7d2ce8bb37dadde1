/*
 * The values index MainCanvas's text list, so keep both orders matched.
 */
#pragma once

enum class MainCanvasTextKind : int {
    InterstitialTime = 0,
    WaveClearCount = 1,
};
