/*
 * Keeps a shared count of the groups that ignore their parents, which AnyIgnoresParentGroups reads
 * without a search.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Mathf.h"

namespace Engine {

CanvasGroup::CanvasGroup(const CanvasGroup& other)
    : Component(other),
      _alpha(other._alpha),
      _interactable(other._interactable),
      _blocksRaycasts(other._blocksRaycasts),
      _ignoreParentGroups(other._ignoreParentGroups) {
    // A copy made with the flag set counts as well, since its destructor will take one off again.
    if (_ignoreParentGroups) ++_ignoringParents;
}

CanvasGroup::~CanvasGroup() {
    if (_ignoreParentGroups) --_ignoringParents;
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (value == _ignoreParentGroups) return;
    _ignoreParentGroups = value;
    _ignoringParents += value ? 1 : -1;
}

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = Mathf::Clamp01(alpha);
}

}  // namespace Engine
