/*
 * Forces the layouts below a root to be computed now, without waiting for a later layout pass. The
 * root comes last so that it is arranged from the sizes its fitters have just taken; a null root
 * is ignored.
 */
#include "game/services/LayoutRebuildUtil.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"

void LayoutRebuildUtil::RebuildAll(Engine::RectTransform* root) {
    if (!root) return;
    const std::vector<Engine::ContentSizeFitter*> fitters =
        root->GetGameObject()->GetComponentsInChildren<Engine::ContentSizeFitter>();
    if (fitters.empty()) return;
    for (Engine::ContentSizeFitter* fitter : fitters)
        if (Engine::RectTransform* rect = fitter->GetRectTransform())
            Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
}
