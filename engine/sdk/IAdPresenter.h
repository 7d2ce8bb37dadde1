#pragma once

#include <functional>
#include <string>

#include "engine/sdk/AdTypes.h"

namespace Engine::Sdk {

// What a presenter is asked to show.
struct AdPresentation {
    AdFormat Format = AdFormat::Interstitial;
    std::string AdUnitId;
    std::string Placement;
    std::string NetworkName;
    double DurationSeconds = 5.0;
};

// Shows the local ads' full-screen "advertisement" panel. A presenter calls `watchedToEnd` once the ad has played
// for its whole duration and `closed` once the player has closed the panel; a panel closed early never calls
// `watchedToEnd`. Each presentation ends with exactly one `closed`.
class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;
    virtual void Present(const AdPresentation& ad, std::function<void()> watchedToEnd,
                         std::function<void()> closed) = 0;
    // A banner is on screen (created, loaded and shown) at the position, of that size in screen pixels, or is
    // not (`shown` false). Presenters without a screen ignore it.
    virtual void SetBannerShown(const std::string& /*adUnitId*/, bool /*shown*/, BannerPosition /*position*/,
                                float /*widthPixels*/, float /*heightPixels*/) {}
};

}  // namespace Engine::Sdk
