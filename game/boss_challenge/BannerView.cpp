/*
 * Switches its own object on and off; the end callback is kept until the next Show replaces it, so
 * Hide does not call it.
 */
#include "game/boss_challenge/BannerView.h"

#include "engine/core/GameObject.h"
#include "game/services/SoundUtil.h"

void BannerView::Show(std::function<void()> onEnd) {
    _onEnd = std::move(onEnd);
    GetGameObject()->SetActive(true);
    SoundUtil::Play(_sound, false, SoundKind::SE);
}

void BannerView::Hide() {
    GetGameObject()->SetActive(false);
}

void BannerView::OnAnimationEnd() {
    if (_onEnd) _onEnd();
}

void BannerView::Start() {
    GetGameObject()->SetActive(false);
}
