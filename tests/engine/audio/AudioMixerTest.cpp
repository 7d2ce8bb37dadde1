/*
 * Checks that a tree of mixer groups turns paths and decibel parameters into linear gains, and
 * that a playing source follows them. SetFloat writes a level through an exposed name, Gain
 * combines the levels from the group up to the master, and the source's voice carries that gain
 * times its own volume. The first three tests need only a mixer; the last runs engine frames and
 * reads the gain from the silent backend.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "AudioTestSupport.h"
#include "engine/audio/AudioMixer.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Testing::NewSource;
using Testing::Silent;
using Testing::Tone;

namespace {

TEST(AudioMixerTest, GroupsAreFoundByPathInTheOrderTheyWereAdded) {
    AudioMixer mixer;
    AudioMixerGroup* bgm = mixer.AddGroup("Master/BGM");
    AudioMixerGroup* se = mixer.AddGroup("SE");
    AudioMixerGroup* jingles = mixer.AddGroup("Master/BGM/Jingles");

    // A path that does not begin at the master is placed under it.
    EXPECT_EQ(se->Path(), "Master/SE");
    EXPECT_EQ(se->Parent(), mixer.MasterGroup());
    EXPECT_EQ(jingles->Parent(), bgm);
    EXPECT_EQ(mixer.AddGroup("Master/BGM"), bgm) << "an existing path gives the existing group";
    // An empty step between two slashes is refused.
    EXPECT_EQ(mixer.AddGroup("Master//X"), nullptr);

    EXPECT_EQ(mixer.FindMatchingGroups("Master/BGM"), (std::vector<AudioMixerGroup*>{bgm, jingles}));
    EXPECT_EQ(mixer.FindMatchingGroups("SE"), (std::vector<AudioMixerGroup*>{se}));
    EXPECT_EQ(mixer.FindMatchingGroups("Master").front(), mixer.MasterGroup());
    // The master and its three groups: neither the repeated path nor the refused one has added a
    // group.
    EXPECT_EQ(mixer.FindMatchingGroups("Master").size(), 4u);
    EXPECT_TRUE(mixer.FindMatchingGroups("Voice").empty());
}

TEST(AudioMixerTest, ExposedVolumesInDecibelsAddUpAlongThePath) {
    struct Case {
        float masterDb;
        float bgmDb;
        float gain;
    };
    // A level becomes the factor 10^(dB / 20), so -6.0206 dB is 0.5; two such levels sum to
    // -12.0412 dB, which is 0.25.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f},    {-6.0206f, 0.0f, 0.5f}, {-6.0206f, -6.0206f, 0.25f},
        {0.0f, -20.0f, 0.1f},  {-80.0f, 0.0f, 0.0f},  // the floor is silence, not 0.0001
        {0.0f, -200.0f, 0.0f},                        // clamped to the floor
        {0.0f, 30.0f, 10.0f},                         // clamped to +20 dB
        {-40.0f, 40.0f, 0.1f},                        // -40 + 20 (the most a group adds)
    };
    for (const Case& c : cases) {
        // A new mixer for each case keeps levels from carrying over and lets the same names be
        // exposed again.
        AudioMixer mixer;
        AudioMixerGroup* bgm = mixer.AddGroup("BGM");
        ASSERT_TRUE(mixer.ExposeVolume("MasterVolume", mixer.MasterGroup()));
        ASSERT_TRUE(mixer.ExposeVolume("BGMVolume", bgm));
        ASSERT_TRUE(mixer.SetFloat("MasterVolume", c.masterDb));
        ASSERT_TRUE(mixer.SetFloat("BGMVolume", c.bgmDb));
        EXPECT_NEAR(bgm->Gain(), c.gain, 1e-4f) << c.masterDb << " dB + " << c.bgmDb << " dB";
        // The master is measured alone, so the BGM level must not show in it.
        EXPECT_NEAR(mixer.MasterGroup()->Gain(), c.masterDb <= -80.0f ? 0.0f : std::pow(10.0f, c.masterDb / 20.0f),
                    1e-4f);
    }
}

TEST(AudioMixerTest, UnknownOrBadParametersAreRefused) {
    AudioMixer mixer;
    AudioMixerGroup* se = mixer.AddGroup("SE");
    AudioMixer other;
    EXPECT_FALSE(mixer.ExposeVolume("SEVolume", other.MasterGroup())) << "a group of another mixer";
    ASSERT_TRUE(mixer.ExposeVolume("SEVolume", se));
    EXPECT_FALSE(mixer.ExposeVolume("SEVolume", mixer.MasterGroup())) << "a name is exposed once";

    float value = 123.0f;
    EXPECT_FALSE(mixer.GetFloat("Nope", value));
    EXPECT_EQ(value, 123.0f) << "a failed read leaves the value alone";
    EXPECT_FALSE(mixer.SetFloat("Nope", -3.0f));
    EXPECT_FALSE(mixer.SetFloat("SEVolume", std::nanf("")));
    ASSERT_TRUE(mixer.GetFloat("SEVolume", value));
    // The refused NaN has left the starting level of 0 dB in place.
    EXPECT_EQ(value, 0.0f);
    // A number out of range is clamped and accepted, unlike NaN, which is refused.
    ASSERT_TRUE(mixer.SetFloat("SEVolume", -1000.0f));
    ASSERT_TRUE(mixer.GetFloat("SEVolume", value));
    EXPECT_EQ(value, AudioMixer::kMinDecibels);
}

class AudioRoutingTest : public Testing::EngineFixture {};

TEST_F(AudioRoutingTest, AVoiceFollowsItsGroupWhileItPlays) {
    // Held by pointer so that the test can destroy the mixer while the source still plays through
    // its group.
    auto mixer = std::make_unique<AudioMixer>();
    AudioMixerGroup* bgm = mixer->AddGroup("BGM");
    mixer->ExposeVolume("BGMVolume", bgm);
    mixer->SetFloat("BGMVolume", -6.0206f);

    AudioSource* music = NewSource("Music");
    music->SetClip(Tone("Field", 2.0f));
    music->SetLoop(true);
    music->SetVolume(0.5f);
    music->SetOutputAudioMixerGroup(bgm);
    music->Play();
    ASSERT_NE(Silent().FindVoice(music->Voice()), nullptr);
    // The source's volume of 0.5 times the group's 0.5.
    EXPECT_NEAR(Silent().FindVoice(music->Voice())->gain, 0.25f, 1e-4f);

    mixer->SetFloat("BGMVolume", -80.0f);
    Frames(1);
    EXPECT_EQ(Silent().FindVoice(music->Voice())->gain, 0.0f) << "a parameter write reaches a playing voice";

    mixer.reset();
    Frames(1);
    // The group went with its mixer, so the source must let go of the pointer. Its gain returns to
    // its own volume, not to the silence last set.
    EXPECT_EQ(music->OutputAudioMixerGroup(), nullptr);
    EXPECT_NEAR(Silent().FindVoice(music->Voice())->gain, 0.5f, 1e-6f) << "without its mixer it plays unrouted";
}

}  // namespace
