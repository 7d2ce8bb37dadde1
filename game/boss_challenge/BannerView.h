#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "game/services/SoundId.h"

// A banner that its animation runs and ends: Show activates it (which starts the animation) and plays its sound;
// the animation calls OnAnimationEnd when it is over. The banners differ only by their sound.
class BannerView : public Engine::Component {
public:
    BannerView(const BannerView& other) = default;

    void Show(std::function<void()> onEnd);
    void Hide();
    // Called by the banner's animation once it has ended.
    void OnAnimationEnd();

    // Hidden from the first frame until shown.
    void Start() override;

protected:
    explicit BannerView(SoundId sound) : _sound(sound) {}

private:
    SoundId _sound;
    std::function<void()> _onEnd;
};
