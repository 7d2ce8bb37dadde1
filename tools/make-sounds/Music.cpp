/*
 * Writes looping pieces of music into a caller's buffer, each built from a chord list and strings
 * that work as step sequencers. The helpers turn a place in such a string into a start time, set
 * the pitch on a copy of the given voice and hand it to Play, which adds to what the buffer
 * already holds. A piece and the function giving its length share one tempo constant, and the
 * buffer must be made with that length before the piece is written. Amplitudes matter only against
 * each other, since Buffer::Write scales the finished mix.
 */
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Recipes.h"

namespace Sounds {

namespace {

struct Chord {
    int root;  // MIDI note of the bass root
    // Picks a third of 3 semitones above the root instead of 4; Bass plays no third and ignores
    // it.
    bool minor;
};

// A line of notes, one token per step: a note name starts a note, "." holds it one more step, "-" rests;
// "|" between bars is only for the reader.
void Line(Buffer& b, double stepSeconds, const std::string& line, const Tone& voice, int transpose = 0) {
    std::string text = line;
    // Left in, a "|" would reach ParseNote as a token of its own and throw.
    for (char& c : text)
        if (c == '|') c = ' ';
    std::istringstream in(text);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    for (size_t i = 0; i < tokens.size(); ++i) {
        // The index is the time position, so rests and holds still count as steps. A hold met here
        // was already counted into its note; one with no note before it stays silent.
        if (tokens[i] == "." || tokens[i] == "-") continue;
        const int note = ParseNote(tokens[i]);
        if (note < 0) throw std::runtime_error("bad note " + tokens[i]);
        size_t steps = 1;
        while (i + steps < tokens.size() && tokens[i + steps] == ".") ++steps;
        Tone t = voice;
        t.f0 = Midi(note + transpose);
        // The last 5% is left silent to keep repeated notes apart. In FieldOne a step is 1.875 / 8
        // = 0.234 s, so "E5 ." at i = 0 has steps = 2 and sounds for 0.469 * 0.95 = 0.445 s.
        Play(b, static_cast<double>(i) * stepSeconds, static_cast<double>(steps) * stepSeconds * 0.95, t,
             static_cast<uint32_t>(i + 1));
    }
}

// One character per sixteenth, the pattern repeated for every bar: 'x' hits, 'o' hits softly.
void Drum(Buffer& b, double sixteenth, int bars, const std::string& pattern, int kind, float amp) {
    for (int bar = 0; bar < bars; ++bar) {
        for (size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] != 'x' && pattern[i] != 'o') continue;
            const float a = pattern[i] == 'x' ? amp : amp * 0.55f;
            // The pattern's length is the bar's length: with 16 characters, bar 2 and i = 4 land
            // on sixteenth 36. Another length would drift against the other layers.
            const double at = (bar * static_cast<int>(pattern.size()) + static_cast<int>(i)) * sixteenth;
            // Differs from hit to hit while a pattern has at most 64 characters, yet is the same
            // in every run; bar 2 and i = 4 give 133.
            const auto seed = static_cast<uint32_t>(bar * 64 + static_cast<int>(i) + 1);
            if (kind == 0) {
                Play(b, at, 0.16,
                     Tone{.wave = Wave::Sine, .f0 = 150, .f1 = 42, .amp = a, .attack = 0.001, .decayPower = 2.0f});
            } else if (kind == 1) {
                Play(b, at, 0.13, Hiss{.c0 = 2400, .q = 0.7f, .amp = a, .attack = 0.001, .decayPower = 3.0f}, seed);
                Play(b, at, 0.06, Tone{.wave = Wave::Triangle, .f0 = 210, .f1 = 160, .amp = a * 0.6f, .attack = 0.001});
            } else {
                Play(b, at, 0.035,
                     Hiss{.c0 = 7000, .q = 0.8f, .amp = a, .attack = 0.001, .decayPower = 4.0f, .highPass = true},
                     seed);
            }
        }
    }
}

// One character per eighth over every bar: R the root, O its octave, F its fifth, '-' nothing.
void Bass(Buffer& b, double eighth, const std::vector<Chord>& chords, const std::string& pattern, const Tone& voice) {
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        for (size_t i = 0; i < pattern.size(); ++i) {
            const char c = pattern[i];
            if (c == '-') continue;
            // Any character besides O, F and the skipped '-' plays the root. With root 43, F gives
            // 50 and O gives 55.
            const int note = chords[bar].root + (c == 'O' ? 12 : c == 'F' ? 7 : 0);
            Tone t = voice;
            t.f0 = Midi(note);
            Play(b, static_cast<double>(bar * pattern.size() + i) * eighth, eighth * 0.9, t);
        }
    }
}

// Chord tones two octaves above the bass in sixteenths; the digits of `pattern` pick root, third, fifth, octave.
void Arp(Buffer& b, double sixteenth, const std::vector<Chord>& chords, const std::string& pattern, const Tone& voice) {
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const int root = chords[bar].root + 24;
        // For {45, true} the root becomes 69 and the tones 69, 72, 76 and 81; a major chord would
        // have 73 in second place.
        const int tones[4] = {root, root + (chords[bar].minor ? 3 : 4), root + 7, root + 12};
        for (size_t i = 0; i < pattern.size(); ++i) {
            // Other characters are rests, and the check also keeps the index below within the four
            // tones.
            if (pattern[i] < '0' || pattern[i] > '3') continue;
            Tone t = voice;
            t.f0 = Midi(tones[pattern[i] - '0']);
            // A note lasts 1.8 steps and so rings into the next. One on the last step runs past
            // the end, where a looping buffer mixes it into its start.
            Play(b, static_cast<double>(bar * pattern.size() + i) * sixteenth, sixteenth * 1.8, t);
        }
    }
}

// Holds each bar's triad, an octave above the bass root, 5% longer than the bar so that
// neighbouring chords overlap. In a looping buffer the last chord's surplus blends into the first
// chord.
void Pad(Buffer& b, double barSeconds, const std::vector<Chord>& chords, const Tone& voice) {
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const int root = chords[bar].root + 12;
        for (int note : {root, root + (chords[bar].minor ? 3 : 4), root + 7}) {
            Tone t = voice;
            t.f0 = Midi(note);
            Play(b, static_cast<double>(bar) * barSeconds, barSeconds * 1.05, t);
        }
    }
}

// Counts four beats to a bar: 120 bpm gives 240 / 120 = 2 s.
double BarSeconds(double bpm) {
    return 4.0 * 60.0 / bpm;
}

constexpr double kFieldOneBpm = 128.0;
constexpr double kFieldTwoBpm = 120.0;
constexpr double kBossBpm = 160.0;
constexpr double kGameOverBpm = 84.0;

}  // namespace

double FieldOneSeconds() {
    // The 8 must match the number of chords, melody bars and drum bars in FieldOne. A bar is 1.875
    // s here and the loop 15 s, which is 330750 samples.
    return 8 * BarSeconds(kFieldOneBpm);
}

void FieldOne(Buffer& b) {
    const double bar = BarSeconds(kFieldOneBpm);
    const std::vector<Chord> chords{{48, false}, {43, false}, {45, true},  {41, false},
                                    {48, false}, {43, false}, {41, false}, {43, false}};
    // Steps are eighths, so each bar of the text needs eight tokens; one more or less shifts
    // everything after it.
    Line(b, bar / 8,
         "E5 . G5 . C6 . G5 . | D5 . G5 . B5 . A5 G5 | A5 . C6 . E6 . D6 C6 | A5 . . . F5 . G5 A5 |"
         "G5 . E5 . C5 . E5 G5 | B5 . A5 . G5 . D5 . | C6 . A5 . F5 . A5 C6 | B5 . D6 . G5 . - -",
         Tone{.wave = Wave::Pulse,
              .amp = 0.3f,
              .attack = 0.004,
              .decay = 0.12,
              .sustain = 0.55f,
              .release = 0.03,
              .duty = 0.25f,
              .vibrato = 0.12f});
    Bass(b, bar / 8, chords, "R-O-R-OR", Tone{.wave = Wave::Triangle, .amp = 0.5f, .decay = 0.1, .sustain = 0.6f});
    Arp(b, bar / 16, chords, "0123012301230123",
        Tone{.wave = Wave::Triangle, .amp = 0.1f, .attack = 0.002, .decayPower = 2.0f});
    Drum(b, bar / 16, 8, "x.......x.x.....", 0, 0.55f);
    Drum(b, bar / 16, 8, "....x.......x..o", 1, 0.3f);
    Drum(b, bar / 16, 8, "..x...x...x...x.", 2, 0.12f);
}

double FieldTwoSeconds() {
    return 8 * BarSeconds(kFieldTwoBpm);
}

void FieldTwo(Buffer& b) {
    const double bar = BarSeconds(kFieldTwoBpm);
    const std::vector<Chord> chords{{43, false}, {40, true}, {48, false}, {50, false},
                                    {43, false}, {40, true}, {45, true},  {50, false}};
    Line(b, bar / 8,
         "D5 . B4 . G4 . B4 D5 | E5 . . . B4 . G4 . | C5 . E5 . G5 . E5 C5 | D5 . . . A4 . F#4 A4 |"
         "B4 . D5 . G5 . F#5 E5 | D5 . B4 . E5 . . . | C5 . A4 . E5 . C5 A4 | D5 . F#5 . A5 . - -",
         Tone{.wave = Wave::Triangle,
              .amp = 0.45f,
              .attack = 0.01,
              .decay = 0.2,
              .sustain = 0.6f,
              .release = 0.05,
              .vibrato = 0.18f,
              .vibratoHz = 5.0});
    // A second voice that enters in the fifth bar. The rests before it are needed, because a
    // note's time comes from its place among the tokens.
    Line(b, bar / 8,
         "- - - - - - - - | - - - - - - - - | - - - - - - - - | - - - - - - - - |"
         "G4 . . . . . . . | G4 . . . . . . . | E4 . . . . . . . | F#4 . . . . . . .",
         Tone{.wave = Wave::Sine, .amp = 0.18f, .attack = 0.15, .sustain = 0.7f, .release = 0.3});
    Bass(b, bar / 8, chords, "R--R-FO-", Tone{.wave = Wave::Triangle, .amp = 0.5f, .decay = 0.15, .sustain = 0.5f});
    Arp(b, bar / 16, chords, "0-2-1-3-0-2-1-3-",
        Tone{.wave = Wave::Pulse, .amp = 0.06f, .attack = 0.002, .decayPower = 2.5f, .duty = 0.125f});
    Drum(b, bar / 16, 8, "x.....x...x.....", 0, 0.5f);
    Drum(b, bar / 16, 8, "....x.......x...", 1, 0.25f);
    Drum(b, bar / 16, 8, "x.o.x.o.x.o.x.oo", 2, 0.09f);
}

double BossBattleSeconds() {
    return 8 * BarSeconds(kBossBpm);
}

void BossBattle(Buffer& b) {
    const double bar = BarSeconds(kBossBpm);
    // The chords on 40 are major, which gives the G# that the melody uses in bars 4 and 8.
    const std::vector<Chord> chords{{45, true}, {41, false}, {43, false}, {40, false},
                                    {45, true}, {41, false}, {38, true},  {40, false}};
    Line(b, bar / 8,
         "A5 . E5 . A5 . C6 B5 | A5 . F5 . C5 . F5 A5 | G5 . D5 . B4 . D5 G5 | G#5 . . . E5 . B5 . |"
         "C6 . B5 . A5 . E5 . | F5 . A5 . C6 . A5 . | D6 . C6 . A5 . F5 . | E5 . G#5 . B5 . E6 .",
         Tone{.wave = Wave::Pulse,
              .amp = 0.28f,
              .attack = 0.003,
              .decay = 0.08,
              .sustain = 0.6f,
              .release = 0.02,
              .duty = 0.25f,
              .vibrato = 0.1f,
              .vibratoHz = 7.0});
    Bass(b, bar / 8, chords, "RRORRORO",
         Tone{.wave = Wave::Pulse, .amp = 0.3f, .attack = 0.002, .decay = 0.06, .sustain = 0.5f, .duty = 0.5f});
    Arp(b, bar / 16, chords, "0202130202131313",
        Tone{.wave = Wave::Saw, .amp = 0.06f, .attack = 0.002, .decayPower = 3.0f});
    Drum(b, bar / 16, 8, "x.x...x.x.x...x.", 0, 0.6f);
    Drum(b, bar / 16, 8, "....x.......x.ox", 1, 0.32f);
    Drum(b, bar / 16, 8, "xoxoxoxoxoxoxoxo", 2, 0.1f);
}

double GameOverSeconds() {
    return 4 * BarSeconds(kGameOverBpm);
}

void GameOver(Buffer& b) {
    const double bar = BarSeconds(kGameOverBpm);
    const std::vector<Chord> chords{{38, true}, {46, false}, {43, true}, {45, false}};
    // With no decay time and a sustain of 0, the level falls over the whole note, so longer notes
    // ring longer.
    const Tone bell{.wave = Wave::Sine, .amp = 0.45f, .attack = 0.004, .decayPower = 2.5f};
    Line(b, bar / 8, "A5 . . . G5 . F5 . | F5 . . . D5 . . . | G5 . . . F5 . E5 . | E5 . . . C#5 . . .", bell);
    Line(b, bar / 8, "A6 . . . G6 . F6 . | F6 . . . D6 . . . | G6 . . . F6 . E6 . | E6 . . . C#6 . . .",
         Tone{.wave = Wave::Sine, .amp = 0.08f, .attack = 0.002, .decayPower = 4.0f});
    Pad(b, bar, chords, Tone{.wave = Wave::Triangle, .amp = 0.12f, .attack = 0.6, .sustain = 0.8f, .release = 0.5});
    // Bb2, G2 and A2 are the chord roots 46, 43 and 45, while D3 is 50, an octave above the root
    // 38.
    Line(b, bar / 8, "D3 . . . . . . . | Bb2 . . . . . . . | G2 . . . . . . . | A2 . . . . . . .",
         Tone{.wave = Wave::Sine, .amp = 0.5f, .attack = 0.02, .decayPower = 1.0f});
}

}  // namespace Sounds
