#include "game/services/InterstitialCountdownModel.h"

#include "engine/core/Time.h"

void InterstitialCountdownModel::Setup(int seconds) {
    if (_timer) return;
    _intervalSeconds = seconds;
    SecondsLeft.SetValue(seconds);
    _timer.emplace(seconds, [this](int second) { SecondsLeft.SetValue(second); });
}

void InterstitialCountdownModel::Tick() {
    if (_timer && State.Value() == InterstitialCountdownState::Count) _timer->Tick(Engine::Time::UnscaledDeltaTime());
}

void InterstitialCountdownModel::ShowIfExpired() {
    if (SecondsLeft.Value() <= 0) State.SetValue(InterstitialCountdownState::Show);
}

void InterstitialCountdownModel::Restart() {
    if (_timer) {
        _timer->Reset();
        SecondsLeft.SetValue(_intervalSeconds);
    }
    // Always back to counting: a Show left over from before the set-up would show an ad at the next scene's
    // subscription and stop the countdown for good.
    State.SetValue(InterstitialCountdownState::Count);
}

void InterstitialCountdownModel::AddSeconds(int seconds) {
    if (_timer) _timer->AddTime(static_cast<float>(seconds));
}

void InterstitialCountdownModel::Dispose() {
    SecondsLeft.Dispose();
    State.Dispose();
}
