/*
 * Keeps the list of playing sources, moves their clocks and shares out the backend's voices among
 * them. Tick, hooked in ahead of input, measures the real time passed, advances the sources, stops
 * those that ended, sends changed gains, gives free voices to sources without one and then updates
 * the backend. A source without a voice stays listed, so its clock runs on and it can rejoin at
 * the right place. Each listed source's _slot is its index in _sources, and removal reorders that
 * list, so nothing may unregister while a loop walks it.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace Engine {

AudioSystem::AudioSystem() : _backend(std::make_unique<SilentAudioBackend>()) {
    Runtime& rt = Runtime::Current();
    _lastRealtime = rt.TimeData().realtime;
    const ApplicationState& app = rt.ApplicationData();
    _suspended = app.isPaused || !app.isFocused;
    // Before input: the frame's code sees which clips ended during the last frame.
    _hook = rt.AddHook(
        FramePhase::Input, [this] { Tick(); }, -1000);
}

AudioSystem::~AudioSystem() {
    // The sources may outlive the system: with the slot at -1, their destructors and setters no
    // longer call into it.
    for (AudioSource* s : _sources) {
        _backend->StopVoice(s->_voice);
        s->_voice = 0;
        s->_slot = -1;
        s->_playing = false;
    }
    _sources.clear();
    if (Runtime* rt = Runtime::TryCurrent()) rt->RemoveHook(_hook);
}

bool AudioSystem::Open(const AudioSettings& settings) {
    // SDL_mixer has one set of channels per process: the old device must be closed before a new one opens.
    if (dynamic_cast<SdlAudioBackend*>(_backend.get())) UseBackend(std::make_unique<SilentAudioBackend>());
    std::string error;
    std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::Open(settings, error);
    if (!device) {
        if (!_warnedNoDevice) Log::Warning("Sound is off: no audio device (" + error + ")");
        _warnedNoDevice = true;
        return false;
    }
    Log::Info("Audio: SDL_mixer at " + std::to_string(device->DeviceFrequency()) + " Hz, " +
              std::to_string(device->DeviceChannels()) + " channels, chunk " + std::to_string(device->ChunkSize()));
    UseBackend(std::move(device));
    return true;
}

void AudioSystem::Close() {
    UseBackend(std::make_unique<SilentAudioBackend>());
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    // Voice ids belong to the backend that issued them, so they are given up before it is
    // replaced. No source displaces another during the move; those refused wait for Tick.
    for (AudioSource* s : _sources) StopVoice(s);
    _backend = std::move(backend);
    for (AudioSource* s : _sources) StartVoice(s, false);
}

void AudioSystem::Register(AudioSource* source) {
    if (source->_slot >= 0) return;
    // Sources report pause and focus changes just while listed, so a change that came while the
    // list was empty is picked up here.
    RefreshSuspension();
    source->_slot = static_cast<int>(_sources.size());
    _sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    const int slot = source->_slot;
    if (slot < 0 || slot >= static_cast<int>(_sources.size()) || _sources[slot] != source) return;
    StopVoice(source);
    // The last source fills the gap: removing A from [A, B, C] leaves [C, B], with C's slot now 0.
    // When the source is itself the last, this assigns it its own slot again, so the -1 has to
    // come afterwards.
    _sources[slot] = _sources.back();
    _sources[slot]->_slot = slot;
    _sources.pop_back();
    source->_slot = -1;
}

void AudioSystem::StartVoice(AudioSource* source, bool mayTakeVoice) {
    const float gain = source->EffectiveGain();
    int voice = _backend->StartVoice(source->_clip, source->_time, source->_loop, gain);
    if (!voice && mayTakeVoice) {
        // The least important source that sounds gives way, if it matters less than this one.
        AudioSource* victim = nullptr;
        // Looks for the highest priority number above this source's own: a newcomer at 128 facing
        // 100, 200 and 256 takes the voice of 256. Equal priorities never displace each other, and
        // among equal victims the first in the list is taken.
        for (AudioSource* other : _sources)
            if (other != source && other->_voice && other->_priority > source->_priority &&
                (!victim || other->_priority > victim->_priority))
                victim = other;
        if (victim) {
            StopVoice(victim);
            voice = _backend->StartVoice(source->_clip, source->_time, source->_loop, gain);
        }
    }
    source->_voice = voice;
    source->_sentGain = gain;
    // A new voice sounds at once, so it is held here if the source or the application is paused.
    if (voice && (source->_paused || _suspended)) _backend->SetVoicePaused(voice, true);
}

void AudioSystem::StopVoice(AudioSource* source) {
    if (source->_voice) _backend->StopVoice(source->_voice);
    source->_voice = 0;
}

void AudioSystem::ApplyPause(AudioSource* source) {
    // Both reasons count: resuming the application leaves a paused source paused, and UnPause
    // stays unheard during a suspension.
    if (source->_voice) _backend->SetVoicePaused(source->_voice, source->_paused || _suspended);
}

void AudioSystem::ApplyGain(AudioSource* source) {
    const float gain = source->EffectiveGain();
    // Tick calls this for each source every frame, so group gain changes arrive without notice
    // while the backend hears just of differences.
    if (gain == source->_sentGain) return;
    source->_sentGain = gain;
    if (source->_voice) _backend->SetVoiceGain(source->_voice, gain);
}

void AudioSystem::RefreshSuspension() {
    const ApplicationState& app = Runtime::Current().ApplicationData();
    const bool suspended = app.isPaused || !app.isFocused;
    if (suspended == _suspended) return;
    _suspended = suspended;
    if (!suspended) _resumedSinceTick = true;
    for (AudioSource* s : _sources) ApplyPause(s);
}

void AudioSystem::Tick() {
    Runtime& rt = Runtime::Current();
    const double now = rt.TimeData().realtime;
    double delta = std::max(0.0, now - _lastRealtime);
    // Updated during a suspension too, so that time does not pile up for the clocks.
    _lastRealtime = now;
    RefreshSuspension();
    // If 60 s have passed but the unscaled frame time is 0.02, the clocks move by 0.02.
    if (_resumedSinceTick) {
        // The first frame after a resume also spans the time spent in the background.
        delta = std::min(delta, static_cast<double>(rt.TimeData().unscaledDeltaTime));
        _resumedSinceTick = false;
    }
    if (!_suspended && delta > 0.0) {
        // Ended sources are collected first because Stop unregisters them, which would reorder
        // _sources under the loop.
        _finished.clear();
        for (AudioSource* s : _sources)
            if (!s->_paused && s->Advance(delta)) _finished.push_back(s);
        for (AudioSource* s : _finished) s->Stop();
    }
    for (AudioSource* s : _sources) ApplyGain(s);
    // Sources that lost their voice get one back as voices free up, the most important first.
    while (_backend->HasFreeVoice()) {
        AudioSource* best = nullptr;
        for (AudioSource* s : _sources)
            if (!s->_voice && s->_clip && !s->_clip->Data().empty() && (!best || s->_priority < best->_priority))
                best = s;
        if (!best) break;
        StartVoice(best, false);
        // A refused start leaves the same source as the best candidate, so going on would never
        // end.
        if (!best->_voice) break;
    }
    _backend->Update();
}

}  // namespace Engine
