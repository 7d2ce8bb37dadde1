#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Fades, disables and hides from the pointer a whole subtree (its own object included).
class CanvasGroup : public Component {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup& other);
    ~CanvasGroup() override;

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // False lets the pointer pass through the subtree to whatever lies below.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    // Groups above this one have no effect on its subtree.
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);
    // Whether any group (live or not) ignores its parents: while none does, a subtree faded out entirely shows
    // nothing, and drawing can pass it by.
    static bool AnyIgnoresParentGroups() { return _ignoringParents > 0; }

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
    static inline int _ignoringParents = 0;
};

}  // namespace Engine
