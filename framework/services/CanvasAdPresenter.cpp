/*
 * Puts the engine's local ads on screen and keeps references to the current panel and banner
 * strip. Present hands both callbacks to the new panel, and InstallLocalAds joins a presenter to
 * the local ads SDK and registers it.
 */
#include "framework/services/CanvasAdPresenter.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/sdk/LocalAdsSdk.h"
#include "engine/sdk/SdkRegistry.h"

namespace BrelFramework::Fw {

void CanvasAdPresenter::Present(const Engine::Sdk::AdPresentation& ad, std::function<void()> watchedToEnd,
                                std::function<void()> closed) {
    // A panel already waiting to be destroyed does not count as showing, so it does not block the
    // next ad.
    if (AdPanelView* panel = _panel.Get(); panel && !panel->IsDestroyPending()) {
        Engine::Log::Warning("Ad panel: one is already showing; the new ad is closed at once");
        if (closed) closed();
        return;
    }
    _panel = AdPanelView::Create(ad, std::move(watchedToEnd), std::move(closed));
}

void CanvasAdPresenter::SetBannerShown(const std::string&, bool shown, Engine::Sdk::BannerPosition position,
                                       float widthPixels, float heightPixels) {
    // The old strip goes even when a banner is still wanted, so a new position or size takes
    // effect without leaving two strips.
    if (Engine::GameObject* strip = _banner.Get()) {
        Engine::Object::Destroy(strip);
        _banner = nullptr;
    }
    if (shown) _banner = AdPanelView::CreateBannerStrip(position, widthPixels, heightPixels);
}

bool CanvasAdPresenter::InstallLocalAds() {
    auto sdk = std::make_unique<Engine::Sdk::LocalAdsSdk>(Engine::Sdk::LocalAdsSettings{},
                                                          std::make_shared<CanvasAdPresenter>());
    return Engine::Sdk::SdkRegistry::Get().Install(std::move(sdk));
}

}  // namespace BrelFramework::Fw
