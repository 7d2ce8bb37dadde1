/*
 * Makes a rect cover its parent; with zero offsets from full anchors it follows the parent's size.
 */
#include "game/services/RectStretchUtility.h"

#include "engine/core/RectTransform.h"

void RectStretchUtility::StretchToParent(Engine::RectTransform& rect) {
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
}
