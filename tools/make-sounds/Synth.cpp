/*
 * Turns descriptions of tones and filtered noise into samples, mixes them and saves the mix as a
 * WAV file. Both Play functions go sample by sample, shape a raw signal with Envelope and pass it
 * to Buffer::Add, which sums voices without limiting them. Levels are settled in Buffer::Write, so
 * it belongs after all the playing. Noise comes from a generator that each call seeds itself,
 * which keeps the output repeatable.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Sounds {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Decay is timed from the start of the note, attack included: with attack 0.004 and decay 0.12 the
// fall takes 0.116 s, then the level stays at sustain until the release scales it towards 0.
float Envelope(double t, double seconds, double attack, double decay, float sustain, double release, float power) {
    if (t < 0.0 || t >= seconds) return 0.0f;
    float level;
    const double body = std::max(1e-6, (decay > 0.0 ? decay : seconds) - attack);
    if (t < attack) {
        level = static_cast<float>(t / attack);
    } else {
        // Capping x at 1 holds the level at sustain and keeps the base of pow from going negative,
        // which gives NaN for a fractional power.
        const double x = std::min(1.0, (t - attack) / body);
        level = sustain + (1.0f - sustain) * static_cast<float>(std::pow(1.0 - x, power));
    }
    if (release > 0.0 && t > seconds - release) level *= static_cast<float>((seconds - t) / release);
    return level;
}

float Oscillator(Wave wave, double phase, float duty, Noise& noise) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * p));
        case Wave::Square:
            return p < 0.5 ? 0.8f : -0.8f;
        case Wave::Pulse:
            return p < duty ? 0.8f : -0.8f;
        case Wave::Triangle:
            return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Wave::Saw:
            return static_cast<float>(2.0 * p - 1.0) * 0.7f;
        case Wave::Noise:
            return noise.Next();
    }
    return 0.0f;
}
}  // namespace

Buffer::Buffer(double seconds, bool loop) : _s(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f), _loop(loop) {}

void Buffer::Add(int index, float value) {
    const int n = Size();
    if (n == 0) return;
    // The second modulo brings negative indexes into range: with n = 1000, 1005 becomes 5 and -3
    // becomes 997. A one-shot buffer drops such samples instead.
    if (_loop) index = ((index % n) + n) % n;
    if (index >= 0 && index < n) _s[static_cast<size_t>(index)] += value;
}

bool Buffer::Write(const std::string& path, float peak, float maxRms) {
    float max = 0.0f;
    double energy = 0.0;
    for (float v : _s) {
        max = std::max(max, std::fabs(v));
        energy += static_cast<double>(v) * v;
    }
    const float rms = _s.empty() ? 0.0f : static_cast<float>(std::sqrt(energy / static_cast<double>(_s.size())));
    float scale = max > 0.0f ? peak / max : 0.0f;
    // With peak 0.5, max 1.0 and rms 0.4 the scale starts at 0.5, giving an RMS of 0.2; a limit of
    // 0.1 lowers the scale to 0.25, and the peak with it.
    if (maxRms > 0.0f && rms * scale > maxRms) scale = maxRms / rms;
    // 22050 / 200 is 110 samples, about 5 ms. A loop gets no fade, as it would be heard as a dip
    // at each repeat.
    const int fade = _loop ? 0 : std::min(Size(), kRate / 200);
    std::vector<int16_t> pcm(_s.size());
    for (int i = 0; i < Size(); ++i) {
        float v = _s[static_cast<size_t>(i)] * scale;
        if (i >= Size() - fade) v *= static_cast<float>(Size() - i) / static_cast<float>(fade);
        pcm[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // Values go out low byte first, as WAV requires, whatever the byte order of the machine.
    auto u32 = [&](uint32_t v) {
        const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    auto u16 = [&](uint16_t v) {
        const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    const uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (int16_t s : pcm) u16(static_cast<uint16_t>(s));
    // Closing flushes what is still buffered, so a failure here also counts as a failed write.
    return std::fclose(f) == 0;
}

float Noise::Next() {
    // A state of 0 would stay 0 for good, which is why the constructor replaces a seed of 0.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(_state) / 2147483648.0f - 1.0f;
}

void Play(Buffer& b, double start, double seconds, const Tone& tone, uint32_t seed) {
    Noise noise(seed);
    const int first = static_cast<int>(std::lround(start * kRate));
    const int count = static_cast<int>(std::lround(seconds * kRate));
    const double f1 = tone.f1 > 0.0 ? tone.f1 : tone.f0;
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The glide moves by equal ratios: from 150 to 42 Hz it is at about 79 Hz halfway. f0 must
        // be above 0, as it is a divisor.
        double f = tone.f0 * std::pow(f1 / tone.f0, t / seconds);
        if (tone.vibrato > 0.0f)
            f *= std::pow(2.0, tone.vibrato / 12.0 * std::sin(kTwoPi * tone.vibratoHz * t) * std::min(1.0, t * 4.0));
        // Summing the phase instead of computing f * t keeps the wave continuous while the pitch
        // moves.
        phase += f / kRate;
        const float env = Envelope(t, seconds, tone.attack, tone.decay, tone.sustain, tone.release, tone.decayPower);
        b.Add(first + i, Oscillator(tone.wave, phase, tone.duty, noise) * env * tone.amp);
    }
}

void Play(Buffer& b, double start, double seconds, const Hiss& hiss, uint32_t seed) {
    Noise noise(seed);
    const int first = static_cast<int>(std::lround(start * kRate));
    const int count = static_cast<int>(std::lround(seconds * kRate));
    const double c1 = hiss.c1 > 0.0 ? hiss.c1 : hiss.c0;
    // Trapezoidal state-variable filter: stable at every centre and width.
    const double k = 1.0 / std::max(0.05f, hiss.q);
    double s1 = 0.0, s2 = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The cap of 9922.5 Hz stays below half the sample rate, where the tangent below would run
        // off to infinity.
        const double centre = std::min(hiss.c0 * std::pow(c1 / hiss.c0, t / seconds), kRate * 0.45);
        const double g = std::tan(3.141592653589793 * centre / kRate);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double in = noise.Next();
        const double v3 = in - s2;
        const double v1 = a1 * s1 + g * a1 * v3;
        const double v2 = s2 + g * v1;
        s1 = 2.0 * v1 - s1;
        s2 = 2.0 * v2 - s2;
        const double out = hiss.highPass ? in - k * v1 - v2 : v1;
        const float env = Envelope(t, seconds, hiss.attack, 0.0, 0.0f, hiss.release, hiss.decayPower);
        b.Add(first + i, static_cast<float>(out) * env * hiss.amp);
    }
}

double Midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

int ParseNote(const std::string& name) {
    if (name.size() < 2) return -1;
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return -1;
    int note = base[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        note += 1, ++i;
    else if (name[i] == 'b')
        note -= 1, ++i;
    if (i >= name.size() || name[i] < '0' || name[i] > '8') return -1;
    // "F#5" starts at 5, the sharp makes it 6, and 6 + 12 * 6 = 78. The lowest name that parses,
    // "Cb0", gives 11, so -1 can't be mistaken for a note.
    return note + 12 * (name[i] - '0' + 1);
}

}  // namespace Sounds
