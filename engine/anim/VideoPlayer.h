#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

// A video as far as the game needs one: a name and a length. Nothing is decoded or shown.
struct VideoClip {
    std::string name;
    double length = 0.0;  // seconds
};

// Stands in for a video player: it plays a clip's length on unscaled time and raises its loop-point event
// each time playback reaches the end, looping or not (a clip that does not loop then stops).
class VideoPlayer : public Component {
public:
    using LoopPointHandler = std::function<void(VideoPlayer&)>;

    VideoPlayer() = default;
    VideoPlayer(const VideoPlayer& other);

    const std::shared_ptr<const VideoClip>& Clip() const { return _clip; }
    // A different clip stops the player.
    void SetClip(std::shared_ptr<const VideoClip> clip);
    bool IsLooping() const { return _loop; }
    void SetLooping(bool loop) { _loop = loop; }
    // Plays whenever the player becomes active and enabled (on by default).
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // A disabled or inactive player logs a warning and stays still.
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _playing && _paused; }
    double GetTime() const { return _time; }
    double Length() const { return _clip ? _clip->length : 0.0; }

    // Handlers run in the order they were added; one may remove itself or others while the event runs.
    int AddLoopPointReachedHandler(LoopPointHandler handler);
    void RemoveLoopPointReachedHandler(int id);

    void OnEnable() override;
    void OnDisable() override;

    // One update of `deltaTime` unscaled seconds (the animation system calls it).
    void Advance(float deltaTime);

private:
    friend class AnimationSystem;
    void RaiseLoopPointReached();

    std::shared_ptr<const VideoClip> _clip;
    bool _loop = false;
    bool _playOnAwake = true;
    bool _playing = false;
    bool _paused = false;
    double _time = 0.0;
    struct Handler {
        int id;
        LoopPointHandler fn;
    };
    std::vector<Handler> _handlers;
    int _nextHandler = 1;
    int _slot = -1;
};

}  // namespace Engine
