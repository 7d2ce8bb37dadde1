/*
 * Maps voices to SDL_mixer channels and plays clips converted to the device's format. StartVoice
 * picks a free channel, gets the converted samples from a cache and plays them whole or from an
 * offset; _voiceChannel then leads from the voice id to its channel. A channel stays taken after
 * its sound runs out, until StopVoice releases it. Chunks point into the cached sample buffers, so
 * a buffer must outlive the sound played from it. Update has to be called regularly, since it
 * carries looping voices on from their first partial pass and sweeps the cache.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
// Zero or less selects the fallback, other values are forced into range: for channels, 0 gives 2
// and 12 gives 8.
int ClampSetting(int value, int fallback, int lo, int hi) {
    return value <= 0 ? fallback : std::clamp(value, lo, hi);
}

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes its own lines to the terminal while SDL looks for a device (eight of them on a machine without a
// sound card); the failure reaches us through SDL's error anyway. SDL loads ALSA itself, so it is looked up the
// same way, and nothing happens where there is no ALSA.
void SilenceAlsaErrorPrinting() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaMessage);
    // Kept loaded: the handler must stay in place for SDL's own use of the library.
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const AudioSettings& settings, std::string& error) {
    const AudioSettings defaults;
    const int frequency = ClampSetting(settings.frequency, defaults.frequency, 8000, 192000);
    const int channels = ClampSetting(settings.channels, defaults.channels, 1, 8);
    const int chunkSize = ClampSetting(settings.chunkSize, defaults.chunkSize, 64, 16384);
    const int voices = ClampSetting(settings.voices, defaults.voices, 1, 256);

    // Has to precede the SDL start-up, during which the messages would be printed.
    SilenceAlsaErrorPrinting();
    // SDL counts these initialisations, so each success needs one SDL_QuitSubSystem: on the
    // failure path below or in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudioDevice(frequency, AUDIO_S16SYS, channels, chunkSize, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    // The device may have chosen another frequency or channel count than requested, and conversion
    // and offsets depend on the real ones.
    Mix_QuerySpec(&backend->_frequency, &backend->_format, &backend->_deviceChannels);
    backend->_chunkSize = chunkSize;
    // Sized by what the mixer granted, so that an index in _channels is also the mixer's channel
    // number.
    backend->_channels.resize(static_cast<size_t>(Mix_AllocateChannels(voices)));
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Everything is silenced first, because the chunks and sample buffers freed next may still be
    // playing. The mixer closes before the SDL subsystem it runs on.
    Mix_HaltChannel(-1);
    for (size_t i = 0; i < _channels.size(); ++i) Release(static_cast<int>(i));
    for (auto& entry : _converted)
        if (entry.second->chunk) Mix_FreeChunk(entry.second->chunk);
    _converted.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudioBackend::Converted* SdlAudioBackend::Convert(const std::shared_ptr<AudioClip>& clip) {
    auto it = _converted.find(clip.get());
    if (it != _converted.end()) {
        // The cache is keyed by address, which a new clip can inherit from a destroyed one; the
        // weak pointer tells them apart.
        if (it->second->clip.lock() == clip) return it->second.get();
        // An earlier clip lived at this address; nothing plays it any more.
        for (size_t i = 0; i < _channels.size(); ++i)
            if (_channels[i].source == it->second.get()) StopVoice(_channels[i].voice);
        if (it->second->chunk) Mix_FreeChunk(it->second->chunk);
        _converted.erase(it);
    }
    const size_t bytes = clip->Data().size() * sizeof(int16_t);
    // An empty clip gets no voice. The upper bound keeps the length within the int that SDL takes,
    // with headroom for growth during conversion.
    if (bytes == 0 || bytes > static_cast<size_t>(INT_MAX / 16)) return nullptr;
    SDL_AudioCVT cvt;
    const int build = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()), clip->Frequency(),
                                        _format, static_cast<Uint8>(_deviceChannels), _frequency);
    if (build < 0) {
        Log::Error(std::string("Audio: cannot convert clip '") + clip->Name() + "': " + SDL_GetError());
        return nullptr;
    }
    auto entry = std::make_unique<Converted>();
    entry->clip = clip;
    // SDL converts in place and may need len_mult times the input: 1000 bytes with a multiplier of
    // 4 take 4000. A build result of 0 means the formats already match.
    entry->pcm.resize(bytes * static_cast<size_t>(build ? cvt.len_mult : 1));
    std::memcpy(entry->pcm.data(), clip->Data().data(), bytes);
    if (build) {
        cvt.buf = entry->pcm.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Error(std::string("Audio: cannot convert clip '") + clip->Name() + "': " + SDL_GetError());
            return nullptr;
        }
        // Cuts the work space down to the converted length, before the chunk takes its pointer and
        // size from the buffer.
        entry->pcm.resize(static_cast<size_t>(cvt.len_cvt));
    }
    // The chunk refers to the samples without owning them, so freeing it leaves pcm alone.
    entry->chunk = Mix_QuickLoad_RAW(entry->pcm.data(), static_cast<Uint32>(entry->pcm.size()));
    if (!entry->chunk) return nullptr;
    // Stays valid after the move and when the map grows, since the entry itself remains in place
    // on the heap.
    Converted* raw = entry.get();
    _converted[clip.get()] = std::move(entry);
    return raw;
}

// Gives -1 for a voice that has stopped, which lets the voice calls ignore late requests.
int SdlAudioBackend::ChannelOf(int voice) const {
    auto it = _voiceChannel.find(voice);
    return it == _voiceChannel.end() ? -1 : it->second;
}

bool SdlAudioBackend::HasFreeVoice() const {
    return std::any_of(_channels.begin(), _channels.end(), [](const Channel& c) { return c.voice == 0; });
}

int SdlAudioBackend::StartVoice(const std::shared_ptr<AudioClip>& clip, double offsetSeconds, bool loop, float gain) {
    if (!clip) return 0;
    int channel = -1;
    // Comes before Convert, so a full mixer costs no conversion.
    for (size_t i = 0; i < _channels.size(); ++i)
        if (_channels[i].voice == 0) {
            channel = static_cast<int>(i);
            break;
        }
    if (channel < 0) return 0;
    Converted* converted = Convert(clip);
    if (!converted) return 0;

    // 16-bit stereo takes 2 * 16 / 8 = 4 bytes a frame.
    const size_t frameBytes = static_cast<size_t>(_deviceChannels) * (SDL_AUDIO_BITSIZE(_format) / 8);
    const size_t totalFrames = converted->pcm.size() / frameBytes;
    const double offsetFrames = std::isfinite(offsetSeconds) ? offsetSeconds * _frequency : 0.0;
    // Limited before the cast, as a double too large for size_t has no defined result. At 44100
    // Hz, 1.5 s gives frame 66150.
    size_t startFrame = offsetFrames > 0.0 ? static_cast<size_t>(std::min(offsetFrames, double(totalFrames))) : 0;
    if (startFrame >= totalFrames) startFrame = 0;

    Mix_Chunk* tail = nullptr;
    Mix_Chunk* play = converted->chunk;
    if (startFrame > 0) {
        // A second chunk over the same samples, beginning at the start frame.
        tail = Mix_QuickLoad_RAW(converted->pcm.data() + startFrame * frameBytes,
                                 static_cast<Uint32>((totalFrames - startFrame) * frameBytes));
        if (!tail) return 0;
        play = tail;
    }
    // Set before playing, so the first samples already have the right level; a gain of 0.5 becomes
    // 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // -1 repeats without end and 0 plays once. A tail plays once even for a looping voice, or just
    // the end of the clip would repeat; Update then starts the full loop.
    if (Mix_PlayChannel(channel, play, loop && !tail ? -1 : 0) < 0) {
        if (tail) Mix_FreeChunk(tail);
        return 0;
    }
    const int voice = _nextVoice++;
    if (_nextVoice <= 0) _nextVoice = 1;
    Channel& c = _channels[static_cast<size_t>(channel)];
    c.voice = voice;
    c.tail = tail;
    c.loopAfterTail = loop && tail ? converted : nullptr;
    c.source = converted;
    _voiceChannel[voice] = channel;
    return voice;
}

// Callers halt the channel first. The id is read for the map before the reset, which marks the
// channel free.
void SdlAudioBackend::Release(int channel) {
    Channel& c = _channels[static_cast<size_t>(channel)];
    if (c.tail) Mix_FreeChunk(c.tail);
    if (c.voice) _voiceChannel.erase(c.voice);
    c = Channel{};
}

void SdlAudioBackend::StopVoice(int voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    Release(channel);
}

void SdlAudioBackend::SetVoicePaused(int voice, bool paused) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

void SdlAudioBackend::SetVoiceGain(int voice, float gain) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::Update() {
    for (size_t i = 0; i < _channels.size(); ++i) {
        Channel& c = _channels[i];
        // Mix_Playing also counts a paused channel as playing, so a held tail is not taken for a
        // finished one.
        if (!c.loopAfterTail || Mix_Playing(static_cast<int>(i))) continue;
        Mix_PlayChannel(static_cast<int>(i), c.loopAfterTail->chunk, -1);
        Mix_FreeChunk(c.tail);
        // Cleared so that Release does not free the tail again.
        c.tail = nullptr;
        c.loopAfterTail = nullptr;
    }
    // At 60 updates a second, the sweep runs every 10 s.
    if (++_framesSinceSweep >= 600) {
        _framesSinceSweep = 0;
        DropUnusedConversions();
    }
}

void SdlAudioBackend::DropUnusedConversions() {
    for (auto it = _converted.begin(); it != _converted.end();) {
        const bool used = std::any_of(_channels.begin(), _channels.end(),
                                      [&](const Channel& c) { return c.source == it->second.get(); });
        // An entry whose clip is gone stays while a channel still refers to it, because its
        // samples may be playing.
        if (!used && it->second->clip.expired()) {
            if (it->second->chunk) Mix_FreeChunk(it->second->chunk);
            it = _converted.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
