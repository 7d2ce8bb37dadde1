/*
 * Runs a playback clock for a clip without decoding anything. While the player is enabled it is
 * registered with the animation system; Advance moves the clock, then wraps or stops it at the
 * clip's length and raises the loop-point handlers. Disabling unregisters the player and rewinds
 * it.
 */
#include "engine/anim/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"

namespace Engine {

// Handlers and playback state are not copied, so a copy starts stopped at zero with no listeners.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other), _clip(other._clip), _loop(other._loop), _playOnAwake(other._playOnAwake) {}

void VideoPlayer::SetClip(std::shared_ptr<const VideoClip> clip) {
    if (clip == _clip) return;
    Stop();
    _clip = std::move(clip);
}

void VideoPlayer::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("VideoPlayer: a disabled or inactive player cannot play", this);
        return;
    }
    if (!_clip) return;
    if (_playing && _paused) {
        _paused = false;
        return;
    }
    if (_playing) return;
    // A clip that ran out leaves the time at its length, so playing again starts over.
    if (_time >= Length()) _time = 0.0;
    _playing = true;
    _paused = false;
}

void VideoPlayer::Pause() {
    if (_playing) _paused = true;
}

void VideoPlayer::Stop() {
    _playing = false;
    _paused = false;
    _time = 0.0;
}

int VideoPlayer::AddLoopPointReachedHandler(LoopPointHandler handler) {
    const int id = _nextHandler++;
    _handlers.push_back(Handler{id, std::move(handler)});
    return id;
}

void VideoPlayer::RemoveLoopPointReachedHandler(int id) {
    _handlers.erase(std::remove_if(_handlers.begin(), _handlers.end(), [id](const Handler& h) { return h.id == id; }),
                    _handlers.end());
}

void VideoPlayer::OnEnable() {
    AnimationSystem::Get().AddVideoPlayer(this);
    if (_playOnAwake) Play();
}

void VideoPlayer::OnDisable() {
    AnimationSystem::Get().RemoveVideoPlayer(this);
    Stop();
}

void VideoPlayer::Advance(float deltaTime) {
    // The negated comparison also turns away a NaN step, which would otherwise stick in the time.
    if (!_playing || _paused || !_clip || !(deltaTime >= 0.0f)) return;
    const double length = Length();
    _time += deltaTime;
    if (_time < length) return;
    // A zero length ends here even when looping, which keeps it out of the division below.
    if (!_loop || length <= 0.0) {
        _time = std::max(0.0, length);
        _playing = false;
        RaiseLoopPointReached();
        return;
    }
    // A clip shorter than a frame may loop more than once in it.
    const int loops = static_cast<int>(std::min(std::floor(_time / length), 16.0));
    // With a length of 0.5 and a time of 1.25, two loops are raised and 0.25 remains. Wrapping
    // comes first, so handlers read the new cycle's time.
    _time = std::fmod(_time, length);
    // A handler may destroy this player; the held block outlives it and tells the loop to end.
    const std::shared_ptr<LifeBlock> self = LifeHandle();
    for (int i = 0; i < loops && self->object; ++i) RaiseLoopPointReached();
}

void VideoPlayer::RaiseLoopPointReached() {
    const std::shared_ptr<LifeBlock> self = LifeHandle();
    // Handlers may change the list during the event, so ids are walked instead of iterators: a
    // removed handler is skipped and an added one waits for the next event.
    std::vector<int> ids;
    for (const Handler& h : _handlers) ids.push_back(h.id);
    for (int id : ids) {
        if (!self->object) return;
        auto it = std::find_if(_handlers.begin(), _handlers.end(), [id](const Handler& h) { return h.id == id; });
        if (it == _handlers.end() || !it->fn) continue;
        const LoopPointHandler fn = it->fn;  // the handler may remove itself
        try {
            fn(*this);
        } catch (const std::exception& e) {
            Log::Error(std::string("VideoPlayer: a loop-point handler failed: ") + e.what(), this);
        }
    }
}

}  // namespace Engine
