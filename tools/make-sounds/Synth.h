#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Sounds {

constexpr int kRate = 22050;

enum class Wave { Sine, Square, Pulse, Triangle, Saw, Noise };

// A mono float buffer. A looping buffer wraps what is written past its end to its start, so that a tail that
// rings over the loop point is heard at the beginning and the loop has no seam.
class Buffer {
public:
    Buffer(double seconds, bool loop);
    int Size() const { return static_cast<int>(_s.size()); }
    double Seconds() const { return static_cast<double>(_s.size()) / kRate; }
    void Add(int index, float value);
    float& operator[](int i) { return _s[static_cast<size_t>(i)]; }
    // Scales to the peak (or less, where the loudness would pass maxRms when that is > 0), fades the last
    // milliseconds of a one-shot sound, and writes 16-bit mono WAV.
    bool Write(const std::string& path, float peak, float maxRms);

private:
    std::vector<float> _s;
    bool _loop;
};

// Deterministic noise, so that every run writes the same files.
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed ? seed : 1) {}
    float Next();

private:
    uint32_t _state;
};

// One tone from `start` seconds for `seconds`: frequency gliding from f0 to f1 (exponentially), a linear
// attack and a decay shaped by `decayPower` (1 linear, larger falls faster), `sustain` the level it decays to
// before the release at its end.
struct Tone {
    Wave wave = Wave::Sine;
    double f0 = 440.0;
    double f1 = 0.0;  // 0: no glide
    float amp = 0.5f;
    double attack = 0.005;
    double decay = 0.0;  // 0: decays over the whole tone
    float sustain = 0.0f;
    double release = 0.02;
    float decayPower = 1.5f;
    float duty = 0.25f;    // pulse width
    float vibrato = 0.0f;  // depth in semitones
    double vibratoHz = 5.5;
};
void Play(Buffer& b, double start, double seconds, const Tone& tone, uint32_t seed = 1);

// Filtered noise: a band around a centre gliding from c0 to c1 Hz, with the same envelope fields as Tone.
struct Hiss {
    double c0 = 2000.0;
    double c1 = 0.0;
    float q = 1.0f;  // higher is narrower
    float amp = 0.5f;
    double attack = 0.002;
    float decayPower = 2.0f;
    double release = 0.01;
    bool highPass = false;
};
void Play(Buffer& b, double start, double seconds, const Hiss& hiss, uint32_t seed = 7);

double Midi(int note);
// "C4", "F#5", "Bb3" -> MIDI note; -1 for anything else.
int ParseNote(const std::string& name);

}  // namespace Sounds
