#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/sdk/IAdPresenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace BrelFramework::Fw {

// The local ads' full-screen panel: a dim over the whole screen, an "Advertisement" panel with a countdown of
// the ad's playing time and a close button. The ad counts as watched once the countdown has run out on real
// (unscaled) time; the close button works at any moment and ends the presentation. A panel that disappears
// another way (its scene unloaded) ends it too, so every presentation ends with exactly one close.
class AdPanelView : public Engine::Component {
public:
    static constexpr int SortingOrder = 30000;
    // The banner strip draws over the game's screens but under the start-up screens (the maker's logo at 1100,
    // the user agreement at 1200), which it must never cover.
    static constexpr int BannerSortingOrder = 1050;

    AdPanelView() = default;
    AdPanelView(const AdPanelView&) = delete;

    // Builds the panel's objects under a new root object and starts the countdown.
    static AdPanelView* Create(const Engine::Sdk::AdPresentation& ad, std::function<void()> watchedToEnd,
                               std::function<void()> closed);

    // The banner stand-in: a plain "Ad" strip of that size in screen pixels, at the banner's position on screen.
    static Engine::GameObject* CreateBannerStrip(Engine::Sdk::BannerPosition position, float widthPixels,
                                                 float heightPixels);

    void Update() override;
    void OnDestroy() override;

    // The player's close button: ends the presentation (paying nothing when the ad had not run out).
    void Close();
    bool WatchedToEnd() const { return _watched; }
    double RemainingSeconds() const { return _remaining; }
    Engine::Button* CloseButton() const { return _closeButton.Get(); }
    Engine::Text* CountdownText() const { return _countdown.Get(); }

private:
    void ShowCountdown();
    void Finish();

    Engine::Sdk::AdFormat _format = Engine::Sdk::AdFormat::Interstitial;
    double _remaining = 0.0;
    bool _watched = false;
    bool _finished = false;
    int _shownSecond = -1;
    std::function<void()> _watchedToEnd;
    std::function<void()> _closed;
    Engine::Ref<Engine::Text> _countdown;
    Engine::Ref<Engine::Text> _hint;
    Engine::Ref<Engine::Button> _closeButton;
};

}  // namespace BrelFramework::Fw
