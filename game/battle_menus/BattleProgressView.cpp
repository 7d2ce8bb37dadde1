#include "game/battle_menus/BattleProgressView.h"

#include <algorithm>

#include "engine/async/DestroyToken.h"
#include "game/services/ProgressTimer.h"

float BattleProgressView::MaskPositionOf(int index) {
    const int last = static_cast<int>(kMaskPositions.size()) - 1;
    return kMaskPositions[static_cast<size_t>(std::clamp(index, 0, last))];
}

void BattleProgressView::SetProgress(int index) {
    const bool first = _currentIndex < 0;
    _currentIndex = index;
    if (_progressMax <= 0) return;
    Engine::RectTransform* mask = _gaugeMaskTransform.Get();
    if (!mask) return;
    if (first) {
        Engine::Vector3 p = mask->LocalPosition();
        p.x = MaskPositionOf(index);
        mask->SetLocalPosition(p);
        return;
    }
    Glide();
}

void BattleProgressView::Glide() {
    Engine::RectTransform* mask = _gaugeMaskTransform.Get();
    const Engine::Vector3 start = mask->LocalPosition();
    Engine::Vector3 end = start;
    end.x = MaskPositionOf(_currentIndex);
    // Scaled time: the glide keeps pace with the battle speed and stops while the game is paused. The timer ends
    // with the view's destruction, so the handlers never outlive the mask.
    Engine::Ref<Engine::RectTransform> target = mask;
    ProgressTimer::Start(
        kGlideSeconds, Engine::GetCancellationTokenOnDestroy(this),
        [target, start, end](float p) {
            if (Engine::RectTransform* t = target.Get()) t->SetLocalPosition(start + (end - start) * p);
        },
        [target, end] {
            if (Engine::RectTransform* t = target.Get()) t->SetLocalPosition(end);
        });
}
