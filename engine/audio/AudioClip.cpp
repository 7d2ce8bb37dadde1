/*
 * Turns WAV or OGG Vorbis bytes into interleaved 16-bit samples in host byte order. LoadFromFile
 * reads the whole file and hands it to LoadFromMemory, which picks a decoder by the leading bytes.
 * The decoders report failure through a bool and an error string, and LoadFromMemory does the
 * logging for both. Create skips decoding but applies the same channel and rate limits.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace Engine {

namespace {

constexpr int kMaxChannels = 8;

// The size test runs first, so memcmp stays inside the data: "WAVE" at offset 8 needs at least 12
// bytes.
bool HasPrefix(const unsigned char* data, size_t size, size_t at, const char* text) {
    const size_t n = std::strlen(text);
    return size >= at + n && std::memcmp(data + at, text, n) == 0;
}

bool DecodeWav(const void* data, size_t size, std::vector<int16_t>& out, int& channels, int& frequency,
               std::string& error) {
    // SDL takes the size as an int, so a larger one would be mangled by the cast below.
    if (size > static_cast<size_t>(INT_MAX)) {
        error = "file too large";
        return false;
    }
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 lets SDL close its reader, on failure too. After success the buffer belongs to SDL, so
    // each path from here has to release it with SDL_FreeWAV.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1, &wav, &buffer, &length)) {
        error = SDL_GetError();
        return false;
    }
    if (wav.channels < 1 || wav.channels > kMaxChannels || wav.freq <= 0) {
        SDL_FreeWAV(buffer);
        error = "unsupported channel count or rate";
        return false;
    }
    // Set before the empty check, so that a silent clip still carries a valid format.
    channels = wav.channels;
    frequency = wav.freq;
    if (length == 0) {
        // An empty data chunk is a silent clip; SDL may hand back no buffer at all for it.
        SDL_FreeWAV(buffer);
        out.clear();
        return true;
    }
    SDL_AudioCVT cvt;
    // Channels and rate are the same on both sides, so only the sample format changes. The result
    // is negative on error, 0 when the data already fits and 1 when a conversion has to run.
    const int build = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, wav.channels, wav.freq);
    if (build < 0) {
        SDL_FreeWAV(buffer);
        error = SDL_GetError();
        return false;
    }
    // SDL converts in place, so the buffer needs len_mult times the source size: 1000 bytes of
    // 8-bit sound end as 2000 bytes, and steps in between may need more.
    std::vector<Uint8> converted(static_cast<size_t>(length) * static_cast<size_t>(build ? cvt.len_mult : 1));
    std::memcpy(converted.data(), buffer, length);
    SDL_FreeWAV(buffer);
    size_t convertedBytes = length;
    if (build) {
        cvt.buf = converted.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            error = SDL_GetError();
            return false;
        }
        convertedBytes = static_cast<size_t>(cvt.len_cvt);
    }
    // Integer division drops a partial last frame: 4002 bytes of stereo at 4 bytes a frame give
    // 1000 frames, so 2000 samples.
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(wav.channels);
    out.resize(convertedBytes / frameBytes * wav.channels);
    if (!out.empty()) std::memcpy(out.data(), converted.data(), out.size() * sizeof(int16_t));
    return true;
}

struct MemoryReader {
    const unsigned char* data;
    size_t size;
    size_t position;
};

// Follows fread: it copies whole items and returns their number. With 10 bytes left, a request for
// 5 items of 4 bytes copies 8 bytes and returns 2. The subtraction cannot wrap because position
// stays at or below size.
size_t ReadMemory(void* target, size_t size, size_t count, void* source) {
    auto* r = static_cast<MemoryReader*>(source);
    if (size == 0) return 0;
    const size_t items = std::min(count, (r->size - r->position) / size);
    std::memcpy(target, r->data + r->position, items * size);
    r->position += items * size;
    return items;
}

// Refusing targets outside 0..size keeps the invariant ReadMemory relies on. The end itself is
// allowed, since vorbisfile seeks there to learn the stream's length. SEEK_SET keeps the base of
// 0.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* r = static_cast<MemoryReader*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(r->position);
    if (whence == SEEK_END) base = static_cast<ogg_int64_t>(r->size);
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(r->size)) return -1;
    r->position = static_cast<size_t>(target);
    return 0;
}

long TellMemory(void* source) {
    return static_cast<long>(static_cast<MemoryReader*>(source)->position);
}

bool DecodeOgg(const void* data, size_t size, std::vector<int16_t>& out, int& channels, int& frequency,
               std::string& error) {
    // The decoder keeps a pointer to this reader, so it must outlive the file. With no close
    // callback, ov_clear leaves the caller's bytes alone.
    MemoryReader reader{static_cast<const unsigned char*>(data), size, 0};
    const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
        error = "not a Vorbis stream";
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1 || info->channels > kMaxChannels || info->rate <= 0 || info->rate > INT_MAX) {
        ov_clear(&file);
        error = "unsupported channel count or rate";
        return false;
    }
    channels = info->channels;
    frequency = static_cast<int>(info->rate);
    char buffer[8192];
    int section = 0;
    std::vector<int16_t> samples;
    for (;;) {
        // Asks for signed 16-bit samples in host byte order. The result counts bytes, is often
        // less than the buffer holds, and is 0 at the end of the stream.
        const long got = ov_read(&file, buffer, sizeof buffer, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (got == 0) break;
        if (got < 0) {
            if (got == OV_HOLE) continue;  // a gap in the stream is not fatal
            ov_clear(&file);
            error = "corrupt Vorbis data";
            return false;
        }
        const size_t count = static_cast<size_t>(got) / sizeof(int16_t);
        const size_t at = samples.size();
        samples.resize(at + count);
        std::memcpy(samples.data() + at, buffer, count * sizeof(int16_t));
    }
    ov_clear(&file);
    samples.resize(samples.size() / channels * channels);
    // Handed over only after a full decode, so an error halfway leaves the caller's vector
    // untouched.
    out = std::move(samples);
    return true;
}

}  // namespace

// Checks nothing: callers must pass 1..8 channels, a positive rate and whole frames.
AudioClip::AudioClip(std::string name, std::vector<int16_t> data, int channels, int frequency)
    : _data(std::move(data)), _channels(channels), _frequency(frequency) {
    SetName(std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<int16_t> samples, int channels,
                                             int frequency) {
    if (channels < 1 || channels > kMaxChannels || frequency <= 0) {
        Log::Error("AudioClip '" + name + "': unsupported channel count or rate");
        return nullptr;
    }
    // Cuts an incomplete last frame: 7 stereo samples become 6.
    samples.resize(samples.size() / channels * channels);
    // The constructor is private, so std::make_shared cannot reach it.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(const void* data, size_t size, std::string name) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::vector<int16_t> samples;
    int channels = 0;
    int frequency = 0;
    std::string error;
    bool ok = false;
    // Null or empty input is turned away before any header byte is read. RIFF is a container for
    // other formats too, hence the second test for "WAVE" at offset 8.
    if (!bytes || size == 0) {
        error = "no data";
    } else if (HasPrefix(bytes, size, 0, "RIFF") && HasPrefix(bytes, size, 8, "WAVE")) {
        ok = DecodeWav(data, size, samples, channels, frequency, error);
    } else if (HasPrefix(bytes, size, 0, "OggS")) {
        ok = DecodeOgg(data, size, samples, channels, frequency, error);
    } else {
        error = "neither WAV nor OGG";
    }
    if (!ok) {
        Log::Error("AudioClip '" + name + "' cannot be decoded: " + error);
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::string& path, std::string name) {
    // Done before opening, so a failure to open is already logged under the default name.
    if (name.empty()) name = std::filesystem::path(path).stem().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("AudioClip '" + name + "': cannot open " + path);
        return nullptr;
    }
    // The bytes need to last only for the call below, because the decoders copy what they keep. An
    // empty file ends there as "no data".
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadFromMemory(bytes.data(), bytes.size(), std::move(name));
}

}  // namespace Engine
