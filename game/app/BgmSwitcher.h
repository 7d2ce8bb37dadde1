#pragma once

#include <cstdint>

#include "engine/reactive/Disposable.h"
#include "game/services/BgmId.h"

// Remembers the music track that plays and switches tracks with a short fade, so that the battle and the boss
// challenge only say which music they want. An application-wide singleton of the root scope.
class BgmSwitcher : public Engine::IDisposable {
public:
    static constexpr float kFadeSeconds = 0.25f;

    // Nothing when the track already plays; otherwise fades the current one out and starts this one looped on
    // the music channel. BgmId::Count means no music: the current track fades and nothing new starts.
    void Play(BgmId id);
    // Fades the current track out; nothing when none is current.
    void Stop();
    void Dispose() override {}

    BgmId CurrentBgm() const { return _currentBgm; }
    uint32_t CurrentHandle() const { return _currentHandle; }

private:
    BgmId _currentBgm = BgmId::Count;
    uint32_t _currentHandle = 0xFFFFFFFFu;
};
