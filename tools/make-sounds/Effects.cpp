/*
 * Composes the game's short sound effects by layering pitched tones and filtered noise in a buffer
 * that the caller passes in. Each layer is a Play call with its own start and length in seconds,
 * and three small helpers cover the recurring shapes: a bell, a swish and a run of notes. No
 * function sets the buffer's length, so the caller must have sized it, and the thunder sounds even
 * read it to know how long to rumble. Noise seeds are fixed numbers where they are given, which
 * keeps those layers repeatable. The named fields must stay in their declared order, as C++
 * demands of designated initializers.
 */
#include "Recipes.h"

namespace Sounds {

namespace {
// Two sines make the bell: the note itself and a weaker, shorter partial at 2.76 times its
// frequency. For f = 1000 that is 2760, which is no whole multiple, and this gives the metallic
// ring. The partial lasts 60% of the time, so the end of the sound is the pure note.
void Bell(Buffer& b, double at, double seconds, double f, float amp) {
    Play(b, at, seconds, Tone{.wave = Wave::Sine, .f0 = f, .amp = amp, .attack = 0.002, .decayPower = 3.0f});
    Play(b, at, seconds * 0.6,
         Tone{.wave = Wave::Sine, .f0 = f * 2.76, .amp = amp * 0.35f, .attack = 0.001, .decayPower = 4.0f});
}
// The attack is 35% of the length, so the swell keeps its shape at any duration: 0.24 s gives
// 0.084 s. A from above to makes the sweep fall instead of rise.
void Swish(Buffer& b, double at, double seconds, double from, double to, float amp, uint32_t seed) {
    Play(b, at, seconds,
         Hiss{.c0 = from, .c1 = to, .q = 2.0f, .amp = amp, .attack = seconds * 0.35, .decayPower = 1.5f}, seed);
}
// Starts a note every step seconds and lets each but the last sound for 1.6 steps, so neighbours
// overlap and the run has no gaps. The last one is held for lastHold. The whole takes (count - 1)
// * step + lastHold: four notes at 0.06 with a hold of 0.3 end at 0.48 s. An empty list plays
// nothing.
void Arpeggio(Buffer& b, double at, double step, std::initializer_list<int> notes, Wave wave, float amp,
              double lastHold) {
    int i = 0;
    const int count = static_cast<int>(notes.size());
    for (int note : notes) {
        const bool last = ++i == count;
        Play(b, at, last ? lastHold : step * 1.6,
             Tone{.wave = wave, .f0 = Midi(note), .amp = amp, .attack = 0.003, .decayPower = last ? 2.0f : 1.2f});
        at += step;
    }
}
}  // namespace

void ButtonCancel(Buffer& b) {
    // Two falling glides, the second lower than the first. It starts at 0.055, 5 ms before the
    // first one ends, so no silence separates them.
    Play(b, 0.0, 0.06, Tone{.wave = Wave::Pulse, .f0 = 660, .f1 = 520, .amp = 0.5f, .duty = 0.5f});
    Play(b, 0.055, 0.065, Tone{.wave = Wave::Pulse, .f0 = 440, .f1 = 330, .amp = 0.5f, .duty = 0.5f});
}

void ButtonPush(Buffer& b) {
    // Rises by a fifth, from 880 to 1320, so a press is easily told from the falling cancel sound.
    Play(b, 0.0, 0.07, Tone{.wave = Wave::Pulse, .f0 = 880, .f1 = 1320, .amp = 0.5f, .decayPower = 2.0f, .duty = 0.5f});
}

void CardFlip(Buffer& b) {
    Play(b, 0.0, 0.14, Hiss{.c0 = 1500, .c1 = 5000, .q = 1.5f, .amp = 0.8f, .attack = 0.03, .decayPower = 2.0f});
}

void CardPut(Buffer& b) {
    // The falling low sine is the thump of the card; the 25 ms of noise on top is only the click
    // of the contact.
    Play(b, 0.0, 0.11, Tone{.wave = Wave::Sine, .f0 = 190, .f1 = 70, .amp = 0.9f, .attack = 0.001, .decayPower = 2.5f});
    Play(b, 0.0, 0.025, Hiss{.c0 = 3000, .q = 1.0f, .amp = 0.5f, .attack = 0.001});
}

void Coin(Buffer& b) {
    // Two notes five semitones apart: a short one, then a long one that enters 5 ms before the
    // first ends and rings until 0.35 s.
    Play(b, 0.0, 0.075, Tone{.wave = Wave::Square, .f0 = Midi(83), .amp = 0.4f, .attack = 0.001, .decayPower = 0.5f});
    Play(b, 0.07, 0.28, Tone{.wave = Wave::Square, .f0 = Midi(88), .amp = 0.4f, .attack = 0.001, .decayPower = 2.0f});
}

void DefeatEnemy(Buffer& b) {
    Play(b, 0.0, 0.4, Hiss{.c0 = 2200, .c1 = 250, .q = 0.8f, .amp = 0.9f, .attack = 0.003, .decayPower = 2.0f});
    Play(b, 0.0, 0.3, Tone{.wave = Wave::Sine, .f0 = 320, .f1 = 55, .amp = 0.7f, .attack = 0.002});
    // A small rising blip inside the burst: it runs from 0.18 to 0.26 s, while the noise goes on
    // to 0.4 s.
    Play(b, 0.18, 0.08, Tone{.wave = Wave::Pulse, .f0 = 900, .f1 = 1400, .amp = 0.25f, .duty = 0.5f});
}

void EnemyAttack(Buffer& b) {
    Play(b, 0.0, 0.26, Tone{.wave = Wave::Square, .f0 = 240, .f1 = 100, .amp = 0.45f, .attack = 0.002});
    Play(b, 0.0, 0.12, Hiss{.c0 = 1800, .c1 = 600, .q = 0.9f, .amp = 0.7f});
}

void MergeCard(Buffer& b) {
    Arpeggio(b, 0.0, 0.06, {72, 76, 79, 84}, Wave::Triangle, 0.6f, 0.3);
    // Starts with the last note of the run, at 3 * 0.06 = 0.18, and ends with it at 0.48 s. A
    // change of the step above has to be carried over here.
    Play(b, 0.18, 0.3, Hiss{.c0 = 6000, .q = 3.0f, .amp = 0.15f, .attack = 0.05});
}

void ThrowWeapon(Buffer& b) {
    Swish(b, 0.0, 0.24, 600, 2600, 0.9f, 11);
}

void Walk(Buffer& b) {
    Play(b, 0.0, 0.08, Tone{.wave = Wave::Sine, .f0 = 130, .f1 = 65, .amp = 0.6f, .attack = 0.002, .decayPower = 2.0f});
    Play(b, 0.0, 0.05, Hiss{.c0 = 450, .q = 0.8f, .amp = 0.5f});
}

void WeaponHit(Buffer& b) {
    Play(b, 0.0, 0.2, Hiss{.c0 = 1400, .c1 = 400, .q = 0.9f, .amp = 0.9f, .attack = 0.001, .decayPower = 2.5f});
    Play(b, 0.0, 0.22, Tone{.wave = Wave::Sine, .f0 = 160, .f1 = 50, .amp = 0.8f, .attack = 0.001});
}

void CardSelect(Buffer& b) {
    Play(b, 0.0, 0.09, Tone{.wave = Wave::Triangle, .f0 = Midi(84), .f1 = Midi(91), .amp = 0.6f, .decayPower = 2.0f});
}

namespace {
void Thunder(Buffer& b, int strikes, double spacing) {
    for (int i = 0; i < strikes; ++i) {
        Play(b, i * spacing, 0.16,
             Hiss{.c0 = 4500, .q = 0.6f, .amp = 0.9f, .attack = 0.001, .decayPower = 3.0f, .highPass = true},
             31 + static_cast<uint32_t>(i));
        Play(b, i * spacing, 0.09, Tone{.wave = Wave::Square, .f0 = 1800, .f1 = 300, .amp = 0.2f, .attack = 0.001});
    }
    // The length comes from the buffer, so the two low layers follow when the size of the sound is
    // changed.
    Play(b, 0.0, b.Seconds(), Tone{.wave = Wave::Sine, .f0 = 70, .f1 = 38, .amp = 0.6f, .attack = 0.01});
    Play(b, 0.0, b.Seconds(), Hiss{.c0 = 180, .q = 0.7f, .amp = 0.6f, .attack = 0.02, .decayPower = 1.5f}, 5);
}
}  // namespace

void WeaponThunder2(Buffer& b) {
    Thunder(b, 2, 0.18);
}
void WeaponThunder4(Buffer& b) {
    Thunder(b, 4, 0.12);
}

void CardDefense(Buffer& b) {
    // 1530 and 2240 are not whole multiples of 610, so the three sines ring like struck metal and
    // not like one musical note.
    for (double f : {610.0, 1530.0, 2240.0})
        Play(b, 0.0, 0.42, Tone{.wave = Wave::Sine, .f0 = f, .amp = 0.35f, .attack = 0.001, .decayPower = 3.0f});
    Play(b, 0.0, 0.03, Hiss{.c0 = 5000, .q = 1.0f, .amp = 0.4f});
}

void CardJump(Buffer& b) {
    Play(b, 0.0, 0.28, Tone{.wave = Wave::Triangle, .f0 = 300, .f1 = 950, .amp = 0.6f, .decayPower = 1.0f});
}

void CardRecover(Buffer& b) {
    double at = 0.0;
    // The bells start 0.07 s apart but last 0.35 s, so all four sound together for a while. The
    // last one starts at 0.21 and ends at 0.56 s.
    for (int note : {79, 83, 86, 91}) {
        Bell(b, at, 0.35, Midi(note), 0.4f);
        at += 0.07;
    }
    Play(b, 0.05, 0.5, Hiss{.c0 = 7000, .q = 4.0f, .amp = 0.12f, .attack = 0.1});
}

void CardTornado(Buffer& b) {
    Play(b, 0.0, 0.4, Hiss{.c0 = 350, .c1 = 1700, .q = 3.0f, .amp = 0.8f, .attack = 0.15, .decayPower = 0.6f}, 3);
    // The wind comes back down from where the first sweep stopped, at 1700. It enters 0.05 s
    // before that sweep ends and has an attack of the same 0.05 s, which hides the joint. It ends
    // at 0.8 s together with the drone below.
    Play(b, 0.35, 0.45, Hiss{.c0 = 1700, .c1 = 450, .q = 3.0f, .amp = 0.8f, .attack = 0.05}, 4);
    Play(b, 0.0, 0.8,
         Tone{.wave = Wave::Saw, .f0 = 90, .f1 = 140, .amp = 0.15f, .attack = 0.2, .vibrato = 1.0f, .vibratoHz = 9.0});
}

void AttackFrozen(Buffer& b) {
    double at = 0.0;
    // The same build as CardRecover but higher and closer together, with starts at 0, 0.05, 0.1
    // and 0.15.
    for (int note : {96, 100, 103, 108}) {
        Bell(b, at, 0.4, Midi(note), 0.3f);
        at += 0.05;
    }
    Play(b, 0.0, 0.5, Hiss{.c0 = 7500, .q = 2.0f, .amp = 0.2f, .attack = 0.01, .highPass = true});
}

void WeaponCut(Buffer& b) {
    Swish(b, 0.0, 0.19, 2000, 6500, 0.9f, 17);
}

void WeaponCut2(Buffer& b) {
    // Begins like WeaponCut, with the same seed and sweep but 20 ms shorter. The second swing
    // sweeps downwards as the returning blade and starts at 0.13, before the first is over.
    Swish(b, 0.0, 0.17, 2000, 6500, 0.9f, 17);
    Swish(b, 0.13, 0.18, 6000, 1800, 0.9f, 19);
}

void RareCardPickUp(Buffer& b) {
    Arpeggio(b, 0.0, 0.08, {72, 76, 79, 84}, Wave::Pulse, 0.35f, 0.6);
    // The same four notes an octave lower, with equal step and hold, so both runs move together.
    // Their last notes start at 0.24, where the noise below sets in for the same 0.6 s.
    Arpeggio(b, 0.0, 0.08, {60, 64, 67, 72}, Wave::Triangle, 0.3f, 0.6);
    Play(b, 0.24, 0.6, Hiss{.c0 = 8000, .q = 5.0f, .amp = 0.1f, .attack = 0.1});
}

void CardPowerUpMagic(Buffer& b) {
    // The tone climbs a little over two octaves, from 300 to 1250, while the noise rises beside it
    // for the same 0.65 s.
    Play(b, 0.0, 0.65,
         Tone{.wave = Wave::Saw,
              .f0 = 300,
              .f1 = 1250,
              .amp = 0.35f,
              .attack = 0.1,
              .decayPower = 1.0f,
              .vibrato = 0.6f,
              .vibratoHz = 12.0});
    Play(b, 0.0, 0.65, Hiss{.c0 = 2000, .c1 = 8000, .q = 3.0f, .amp = 0.3f, .attack = 0.2, .decayPower = 1.0f});
}

void DefenseNoDamage(Buffer& b) {
    Play(b, 0.0, 0.12, Tone{.wave = Wave::Sine, .f0 = 1250, .amp = 0.5f, .attack = 0.001, .decayPower = 4.0f});
    // Close to a fifth above the first sine, at half its level and 40 ms shorter, so it colours
    // only the start.
    Play(b, 0.0, 0.08, Tone{.wave = Wave::Sine, .f0 = 1870, .amp = 0.25f, .attack = 0.001, .decayPower = 4.0f});
}

void CardDefenseWood(Buffer& b) {
    // The pitch hardly drops and there is no ringing upper partial, which makes this a dull knock
    // beside the metallic CardDefense.
    Play(b, 0.0, 0.18,
         Tone{.wave = Wave::Sine, .f0 = 340, .f1 = 290, .amp = 0.8f, .attack = 0.001, .decayPower = 4.0f});
    Play(b, 0.0, 0.06, Hiss{.c0 = 900, .q = 4.0f, .amp = 0.7f, .attack = 0.001});
}

void CardEnhance(Buffer& b) {
    Arpeggio(b, 0.0, 0.055, {76, 80, 83, 88}, Wave::Triangle, 0.5f, 0.35);
    // 0.22 is 4 * 0.055, so the bell falls where a fifth note of the run would come.
    Bell(b, 0.22, 0.35, Midi(95), 0.25f);
}

void CardRankUp(Buffer& b) {
    Play(b, 0.0, 0.12, Tone{.wave = Wave::Pulse, .f0 = Midi(79), .amp = 0.35f, .decayPower = 0.8f});
    Play(b, 0.12, 0.12, Tone{.wave = Wave::Pulse, .f0 = Midi(84), .amp = 0.35f, .decayPower = 0.8f});
    // The chord begins at 0.24, just as the second of the two lead-in notes ends. Only its top
    // note, 88, uses the pulse wave, so that it stands out as the melody over the triangles.
    for (int note : {76, 79, 84, 88})
        Play(b, 0.24, 0.62,
             Tone{.wave = note == 88 ? Wave::Pulse : Wave::Triangle,
                  .f0 = Midi(note),
                  .amp = 0.25f,
                  .decay = 0.3,
                  .sustain = 0.4f,
                  .release = 0.2,
                  .vibrato = 0.15f});
}

void BossWarning(Buffer& b) {
    // Each turn of the siren takes 0.4 s: 0.2 up from 520 to 820 and 0.2 back down, so the pitch
    // meets at both joints. Four turns make 1.6 s, which is the length written out for the drone
    // below; a different count needs that number changed too.
    for (int i = 0; i < 4; ++i) {
        const double at = i * 0.4;
        Play(b, at, 0.2,
             Tone{.wave = Wave::Square, .f0 = 520, .f1 = 820, .amp = 0.4f, .attack = 0.01, .sustain = 1.0f});
        Play(b, at + 0.2, 0.2,
             Tone{.wave = Wave::Square,
                  .f0 = 820,
                  .f1 = 520,
                  .amp = 0.4f,
                  .attack = 0.005,
                  .sustain = 1.0f,
                  .release = 0.03});
    }
    Play(b, 0.0, 1.6, Tone{.wave = Wave::Saw, .f0 = 55, .amp = 0.3f, .attack = 0.05, .sustain = 0.8f, .release = 0.2});
}

void BossWin(Buffer& b) {
    // One melody note: its start and length in seconds and its MIDI number.
    struct N {
        double at;
        double len;
        int note;
    };
    // Each start is the previous start plus the previous length, as in 0.42 + 0.3 = 0.72, so
    // changing one length moves all later starts. The final note ends at 0.86 + 0.9 = 1.76 s. It
    // is also the only one longer than 0.5 s and so the only one with vibrato.
    for (const N& n : {N{0.0, 0.14, 72}, N{0.14, 0.14, 76}, N{0.28, 0.14, 79}, N{0.42, 0.3, 84}, N{0.72, 0.14, 79},
                       N{0.86, 0.9, 84}})
        Play(b, n.at, n.len,
             Tone{.wave = Wave::Pulse,
                  .f0 = Midi(n.note),
                  .amp = 0.35f,
                  .decay = n.len,
                  .sustain = 0.5f,
                  .release = 0.05,
                  .vibrato = n.len > 0.5 ? 0.2f : 0.0f});
    // The closing chord shares the start and length of the last melody note and has to move with
    // it.
    for (int note : {48, 55, 60, 64})
        Play(b, 0.86, 0.9,
             Tone{.wave = Wave::Triangle,
                  .f0 = Midi(note),
                  .amp = 0.22f,
                  .attack = 0.01,
                  .decay = 0.5,
                  .sustain = 0.5f,
                  .release = 0.3});
    // Holds a bass note under the first three melody notes, 3 * 0.14 = 0.42 s, and stops as the
    // fourth begins.
    Play(b, 0.0, 0.42, Tone{.wave = Wave::Triangle, .f0 = Midi(48), .amp = 0.3f, .sustain = 0.7f});
}

void WeaponCutShort(Buffer& b) {
    Swish(b, 0.0, 0.11, 3000, 7500, 0.9f, 23);
}

void BossDefeat(Buffer& b) {
    Play(b, 0.0, 1.35, Hiss{.c0 = 3000, .c1 = 90, .q = 0.7f, .amp = 1.0f, .attack = 0.004, .decayPower = 2.0f});
    Play(b, 0.0, 1.2, Tone{.wave = Wave::Sine, .f0 = 90, .f1 = 28, .amp = 0.9f, .attack = 0.003, .decayPower = 1.5f});
    // A second rumble that enters at 0.25 and ends at 1.15 s, inside the first one. It has a seed
    // of its own, so its noise does not simply double that of the first layer.
    Play(b, 0.25, 0.9, Hiss{.c0 = 1500, .c1 = 120, .q = 0.8f, .amp = 0.6f, .attack = 0.01}, 77);
}

}  // namespace Sounds
