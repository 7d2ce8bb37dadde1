#include "engine/ui/CanvasGroup.h"

#include "engine/core/Mathf.h"

namespace Engine {

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = Mathf::Clamp01(alpha);
}

}  // namespace Engine
