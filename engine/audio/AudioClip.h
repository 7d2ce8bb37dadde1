#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

// Decoded sound: 16-bit interleaved samples at the clip's own rate. Clips are shared: a playing source keeps
// its clip alive.
class AudioClip : public Object {
public:
    // A WAV or OGG Vorbis file. The name defaults to the file name without its extension. None, with the error
    // logged, when the file cannot be read or decoded.
    static std::shared_ptr<AudioClip> LoadFromFile(const std::string& path, std::string name = {});
    // The same from bytes in memory (the format is told by its header).
    static std::shared_ptr<AudioClip> LoadFromMemory(const void* data, size_t size, std::string name);
    // A clip from samples made in code; none (error logged) for a channel count outside 1..8 or a rate <= 0.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<int16_t> samples, int channels,
                                             int frequency);

    // Seconds.
    float Length() const { return _frequency > 0 ? static_cast<float>(Samples()) / _frequency : 0.0f; }
    double LengthAsDouble() const { return _frequency > 0 ? static_cast<double>(Samples()) / _frequency : 0.0; }
    // Sample frames (one sample per channel).
    int Samples() const { return _channels > 0 ? static_cast<int>(_data.size() / _channels) : 0; }
    int Channels() const { return _channels; }
    int Frequency() const { return _frequency; }
    const std::vector<int16_t>& Data() const { return _data; }

private:
    AudioClip(std::string name, std::vector<int16_t> data, int channels, int frequency);

    std::vector<int16_t> _data;
    int _channels;
    int _frequency;
};

}  // namespace Engine
