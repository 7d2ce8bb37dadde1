#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/sdk/IAdPresenter.h"
#include "framework/services/AdPanelView.h"

namespace BrelFramework::Fw {

// Shows the local ads on the screen as an AdPanelView, for a player at a window. One panel at a time: an ad
// asked for while one is up is closed at once, unwatched.
class CanvasAdPresenter : public Engine::Sdk::IAdPresenter {
public:
    void Present(const Engine::Sdk::AdPresentation& ad, std::function<void()> watchedToEnd,
                 std::function<void()> closed) override;

    // The banner's strip while a banner is on screen; made again after a scene change took it.
    void SetBannerShown(const std::string& adUnitId, bool shown, Engine::Sdk::BannerPosition position,
                        float widthPixels, float heightPixels) override;
    Engine::GameObject* BannerStrip() const { return _banner.Get(); }

    bool IsShowing() const { return static_cast<bool>(_panel); }
    // The panel on screen, or null.
    AdPanelView* Panel() const { return _panel.Get(); }

    // Installs the local ads with this presenter in the current runtime. False when the ads SDK is already in use.
    static bool InstallLocalAds();

private:
    Engine::Ref<AdPanelView> _panel;
    Engine::Ref<Engine::GameObject> _banner;
};

}  // namespace BrelFramework::Fw
