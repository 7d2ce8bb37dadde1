#pragma once

#include <memory>
#include <optional>

#include "engine/sdk/IAdPresenter.h"
#include "engine/sdk/SdkDispatcher.h"

namespace Engine::Sdk {

// A presenter without a screen: the ad "plays" for its duration of real time, then the player is taken to close
// it after `closeDelaySeconds`. Tests close it early with Close().
class HeadlessAdPresenter : public IAdPresenter {
public:
    explicit HeadlessAdPresenter(double closeDelaySeconds = 0.0, bool autoClose = true);

    void Present(const AdPresentation& ad, std::function<void()> watchedToEnd, std::function<void()> closed) override;

    // The player presses the close button now (before or after the end).
    void Close();
    bool IsShowing() const { return _current.has_value(); }
    bool WatchedToEnd() const { return _watched; }
    const std::optional<AdPresentation>& Current() const { return _current; }
    int PresentedCount() const { return _presented; }

private:
    void Finish();

    double _closeDelaySeconds;
    bool _autoClose;
    std::optional<AdPresentation> _current;
    std::function<void()> _watchedToEnd;
    std::function<void()> _closed;
    bool _watched = false;
    int _presented = 0;
    int _generation = 0;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Engine::Sdk
