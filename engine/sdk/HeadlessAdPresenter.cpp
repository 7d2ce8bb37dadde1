/*
 * Simulates a full-screen ad with timed dispatcher posts: Present starts the play time, its end
 * reports the ad as watched, and a second post closes the panel when auto-close is on. Close and
 * the timer both end in Finish, whose generation bump turns posts still pending for the old ad
 * into no-ops.
 */
#include "engine/sdk/HeadlessAdPresenter.h"

#include "engine/core/Log.h"

namespace Engine::Sdk {

HeadlessAdPresenter::HeadlessAdPresenter(double closeDelaySeconds, bool autoClose)
    : _closeDelaySeconds(closeDelaySeconds), _autoClose(autoClose) {}

void HeadlessAdPresenter::Present(const AdPresentation& ad, std::function<void()> watchedToEnd,
                                  std::function<void()> closed) {
    if (_current) {
        Log::Warning("Ad presenter: a panel is already showing; the new ad is closed at once");
        if (closed) closed();
        return;
    }
    _current = ad;
    _watchedToEnd = std::move(watchedToEnd);
    _closed = std::move(closed);
    _watched = false;
    ++_presented;
    const int generation = ++_generation;
    SdkDispatcher::Get().Post(
        _life,
        [this, generation] {
            if (!_current || generation != _generation) return;
            _watched = true;
            // Calls a copy, because the callback may call Close, and Finish clears _watchedToEnd
            // while it would still be running. The state is tested again afterwards for the same
            // reason.
            if (auto fn = _watchedToEnd) fn();
            if (_autoClose && _current && generation == _generation)
                SdkDispatcher::Get().Post(
                    _life,
                    [this, generation] {
                        if (_current && generation == _generation) Finish();
                    },
                    SdkDelay{1, _closeDelaySeconds});
        },
        SdkDelay{1, ad.DurationSeconds});
}

void HeadlessAdPresenter::Close() {
    if (_current) Finish();
}

// Clears the state before calling back, so `closed` can present the next ad at once.
void HeadlessAdPresenter::Finish() {
    auto closed = std::move(_closed);
    _current.reset();
    _watchedToEnd = nullptr;
    _closed = nullptr;
    ++_generation;
    if (closed) closed();
}

}  // namespace Engine::Sdk
