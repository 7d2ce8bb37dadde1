/*
 * Checks the audio manager's master volume, its fixed pool of sources, and music with fades. Make
 * builds a manager on a fresh object, and the tests then look at the AudioSource components on
 * that object and at the mixer's exposed parameter. Effects, music and sources handed out by
 * CreateAudioSource all draw on the same pool, where a source counts as free while it is not
 * playing. Fades follow scaled time, so they are checked after a set number of frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/core/SimpleAudioManager.h"
#include "support/EngineFixture.h"

using namespace BrelFramework::Fw;
using namespace Engine;

namespace {

std::shared_ptr<AudioMixer> MakeMixer() {
    auto mixer = std::make_shared<AudioMixer>("Mixer", AudioManagerBase::MasterGroupName);
    mixer->AddGroup(AudioManagerBase::BgmGroupName);
    mixer->AddGroup(AudioManagerBase::SeGroupName);
    // The exposed parameter is the link between the manager's master volume and the mixer;
    // MixerDecibels reads it back by the same name.
    mixer->ExposeVolume(AudioManagerBase::MasterVolumeParameter, mixer->MasterGroup());
    return mixer;
}

// A silent clip with 8000 samples per second: 0.1 s gives 800 samples. Only its length matters to
// these tests.
std::shared_ptr<AudioClip> Clip(float seconds, const char* name = "tone") {
    return AudioClip::Create(name, std::vector<int16_t>(static_cast<size_t>(8000 * seconds), 0), 1, 8000);
}

class AudioManagerTest : public Testing::EngineFixture {
protected:
    // The mixer and the pool size are set before Initialize, which throws if there is no mixer.
    SimpleAudioManager* Make(int poolSize = 16, std::shared_ptr<AudioMixer> mixer = MakeMixer()) {
        GameObject* go = GameObject::Create("Audio");
        auto* manager = go->AddComponent<SimpleAudioManager>();
        manager->SetMixer(mixer);
        manager->SetMaxSimultaneousPlayCount(poolSize);
        manager->Initialize(nullptr);
        return manager;
    }
    static float MixerDecibels(const SimpleAudioManager* manager) {
        // A value no test expects, so a parameter that was not found can't pass for a real level.
        float db = 12345.0f;
        manager->Mixer()->GetFloat(AudioManagerBase::MasterVolumeParameter, db);
        return db;
    }
    static int Playing(const SimpleAudioManager* manager) {
        int n = 0;
        // Adds each bool as 0 or 1, giving the number of sources in use.
        for (const AudioSource* s : manager->GetGameObject()->GetComponents<AudioSource>()) n += s->IsPlaying();
        return n;
    }
};

// `set` is passed in, `stored` is what MasterVolume then returns, and `decibels` is what reaches
// the mixer.
struct VolumeCase {
    float set;
    float stored;
    float decibels;
};

TEST_F(AudioManagerTest, MasterVolumeIsClampedAndWrittenAsDecibels) {
    SimpleAudioManager* audio = Make();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The level is 20 * log10(volume) with a floor of -80: 0.5 gives -6.02, 0.1 gives -20 and 1e-4
    // gives just -80. 1e-5 would give -100 and is held at the floor, yet it is stored unchanged.
    // Values outside 0 to 1 are clamped, and NaN counts as 0.
    const VolumeCase cases[] = {{0.0f, 0.0f, -80.0f}, {1.0f, 1.0f, 0.0f},     {0.5f, 0.5f, -6.0206f},
                                {0.1f, 0.1f, -20.0f}, {1e-4f, 1e-4f, -80.0f}, {1e-5f, 1e-5f, -80.0f},
                                {1.5f, 1.0f, 0.0f},   {-1.0f, 0.0f, -80.0f},  {nan, 0.0f, -80.0f}};
    for (const VolumeCase& c : cases) {
        audio->SetMasterVolume(c.set);
        EXPECT_FLOAT_EQ(audio->MasterVolume(), c.stored) << "set " << c.set;
        EXPECT_NEAR(MixerDecibels(audio), c.decibels, 1e-3) << "set " << c.set;
    }
}

TEST_F(AudioManagerTest, InitializeReadsTheMasterVolumeOffTheMixerWithoutWritingIt) {
    auto mixer = MakeMixer();
    mixer->SetFloat(AudioManagerBase::MasterVolumeParameter, -20.0f);
    SimpleAudioManager* audio = Make(16, mixer);
    // The conversion runs backwards here: 10^(-20 / 20) = 0.1.
    EXPECT_NEAR(audio->MasterVolume(), 0.1f, 1e-6);
    EXPECT_FLOAT_EQ(MixerDecibels(audio), -20.0f);
}

TEST_F(AudioManagerTest, AChannelWithoutAGroupMapsToNoneAndOnlyAMissingMixerStopsInitialisation) {
    auto mixer = std::make_shared<AudioMixer>("Mixer", "Master");
    // Only the music group is added, so the effects channel has nothing to map to.
    mixer->AddGroup("BGM");
    GameObject* go = GameObject::Create("Audio");
    auto* audio = go->AddComponent<SimpleAudioManager>();
    EXPECT_THROW(audio->Initialize(nullptr), std::runtime_error) << "no mixer";
    audio->SetMixer(mixer);
    // Starts capturing after the failed attempt, so the warning must come from the second
    // Initialize.
    LogCapture log;
    ASSERT_NO_THROW(audio->Initialize(nullptr)) << "no SE group";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SE"));
    AudioSource* se = audio->CreateAudioSource(Clip(0.1f), AudioChannel::Se, false);
    ASSERT_NE(se, nullptr);
    // Without a group the source is still handed out; it just isn't routed through one.
    EXPECT_EQ(se->OutputAudioMixerGroup(), nullptr);
    AudioSource* bgm = audio->CreateAudioSource(Clip(0.1f), AudioChannel::Bgm, false);
    ASSERT_NE(bgm->OutputAudioMixerGroup(), nullptr);
    EXPECT_EQ(bgm->OutputAudioMixerGroup()->Name(), "BGM");
}

TEST_F(AudioManagerTest, EffectsUseTheFixedPoolAndAFinishedSourceIsReused) {
    SimpleAudioManager* audio = Make(16);
    const size_t sources = audio->GetGameObject()->GetComponents<AudioSource>().size();
    ASSERT_EQ(sources, 16u);
    auto shortClip = Clip(0.1f, "short");
    auto longClip = Clip(5.0f, "long");
    audio->PlaySe(shortClip, 0.5f);
    // Fills the other 15 places with clips that outlast the test, leaving only the short one to
    // finish.
    for (int i = 1; i < 16; ++i) audio->PlaySe(longClip, 1.0f);
    EXPECT_EQ(Playing(audio), 16);
    audio->PlaySe(longClip, 1.0f);  // every source busy: dropped, not queued
    EXPECT_EQ(Playing(audio), 16);

    AudioSource* first = audio->GetGameObject()->GetComponents<AudioSource>()[0];
    EXPECT_EQ(first->Clip(), shortClip);
    EXPECT_EQ(first->Priority(), SimpleAudioManager::SePriority);
    ASSERT_NE(first->OutputAudioMixerGroup(), nullptr);
    EXPECT_EQ(first->OutputAudioMixerGroup()->Name(), "SE");
    EXPECT_FLOAT_EQ(first->Volume(), 0.5f);

    // 12 frames are 0.2 s, enough for the 0.1 s clip to end.
    Frames(12);  // the short clip ends and frees its source
    EXPECT_EQ(Playing(audio), 15);
    auto nextClip = Clip(1.0f, "next");
    audio->PlaySe(nextClip, 0.25f);
    EXPECT_EQ(first->Clip(), nextClip) << "the freed source is taken again";
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_FLOAT_EQ(first->Volume(), 0.25f);
    // Everything set for the previous clip has to be set anew on reuse, or the old volume and
    // looping would carry over.
    EXPECT_FALSE(first->Loop());
    EXPECT_EQ(audio->GetGameObject()->GetComponents<AudioSource>().size(), sources) << "no source is ever added";
}

TEST_F(AudioManagerTest, MusicHoldsOneSlotUntilStopped) {
    SimpleAudioManager* audio = Make(4);
    auto music = Clip(2.0f, "music");
    audio->PlayBgm(music, 0.0f, 0.6f);
    AudioSource* bgm = audio->BgmAudioSource();
    ASSERT_NE(bgm, nullptr);
    EXPECT_TRUE(bgm->IsPlaying());
    EXPECT_TRUE(bgm->Loop());
    EXPECT_EQ(bgm->OutputAudioMixerGroup()->Name(), "BGM");
    EXPECT_FLOAT_EQ(bgm->Volume(), 0.6f);

    // A second request while music plays is ignored altogether: the clip, the source and the
    // volume stay as they were.
    audio->PlayBgm(Clip(2.0f, "other"), 0.0f, 1.0f);
    EXPECT_EQ(audio->BgmAudioSource(), bgm);
    EXPECT_EQ(bgm->Clip(), music) << "the playing music is kept";
    EXPECT_EQ(Playing(audio), 1);

    Task<void> stop = audio->StopBgm(0.0f);
    stop.Start();
    EXPECT_TRUE(stop.IsCompleted()) << "no fade: stops at once";
    EXPECT_FALSE(bgm->IsPlaying());
    // The slot is given up along with the stop, so a later PlayBgm can take effect.
    EXPECT_EQ(audio->BgmAudioSource(), nullptr);

    Task<void> again = audio->StopBgm(1.0f);
    again.Start();
    EXPECT_TRUE(again.IsCompleted()) << "no music: nothing to wait for";
}

TEST_F(AudioManagerTest, FadesRunOnScaledTime) {
    SimpleAudioManager* audio = Make(4);
    audio->PlayBgm(Clip(10.0f), 1.0f, 0.8f);
    AudioSource* bgm = audio->BgmAudioSource();
    ASSERT_NE(bgm, nullptr);
    EXPECT_FLOAT_EQ(bgm->Volume(), 0.0f);
    // Half of the one-second fade, so the volume is about half of 0.8.
    Frames(30);
    EXPECT_NEAR(bgm->Volume(), 0.4f, 0.02f);

    Time::SetTimeScale(0.0f);
    Frames(2);  // the scale takes effect from the next frame
    const float held = bgm->Volume();
    Frames(30);
    EXPECT_FLOAT_EQ(bgm->Volume(), held) << "paused time holds the fade";
    Time::SetTimeScale(1.0f);
    // With the 30 frames before the pause, these go past the 60 the fade needs.
    Frames(40);
    EXPECT_FLOAT_EQ(bgm->Volume(), 0.8f) << "ends at exactly the asked volume";

    Task<void> stop = audio->StopBgm(0.5f);
    stop.Start();
    // 15 of the 30 frames of a half-second fade: 0.8 has dropped to about 0.4, and the music plays
    // on until the fade is over.
    Frames(15);
    EXPECT_FALSE(stop.IsCompleted());
    EXPECT_NEAR(bgm->Volume(), 0.4f, 0.03f);
    EXPECT_TRUE(bgm->IsPlaying());
    Frames(16);
    EXPECT_TRUE(stop.IsCompleted());
    EXPECT_FALSE(bgm->IsPlaying());
    EXPECT_FLOAT_EQ(bgm->Volume(), 0.0f);
    EXPECT_EQ(audio->BgmAudioSource(), nullptr);
}

TEST_F(AudioManagerTest, AnUnfinishedFadeInLeavesAReusedSourceAlone) {
    // A pool of one forces the effect onto the very source the music was using.
    SimpleAudioManager* audio = Make(1);
    audio->PlayBgm(Clip(10.0f), 2.0f, 1.0f);
    AudioSource* source = audio->BgmAudioSource();
    Frames(10);
    Task<void> stop = audio->StopBgm(0.0f);
    stop.Start();
    audio->PlaySe(Clip(5.0f), 0.7f);
    ASSERT_TRUE(source->IsPlaying()) << "the one source was taken for the effect";
    // The fade-in had most of its 120 frames left. Had it gone on, it would have overwritten the
    // effect's volume: after 40 frames in all it would be near 0.33 instead of 0.7.
    Frames(30);
    EXPECT_FLOAT_EQ(source->Volume(), 0.7f);
}

TEST_F(AudioManagerTest, AHandedOutSourceStaysFreeUntilItPlays) {
    SimpleAudioManager* audio = Make(2);
    auto clip = Clip(1.0f, "a");
    AudioSource* first = audio->CreateAudioSource(clip, AudioChannel::Bgm, true);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_EQ(first->Clip(), clip);
    EXPECT_TRUE(first->Loop());
    EXPECT_EQ(first->OutputAudioMixerGroup()->Name(), "BGM");

    auto other = Clip(1.0f, "b");
    // CreateAudioSource reserves nothing. Until the caller plays the source, the next request can
    // get the same one with new settings.
    EXPECT_EQ(audio->CreateAudioSource(other, AudioChannel::Se, false), first) << "taken again and reset";
    EXPECT_EQ(first->Clip(), other);
    EXPECT_FALSE(first->Loop());

    first->Play();
    AudioSource* second = audio->CreateAudioSource(clip, AudioChannel::Master, false);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->OutputAudioMixerGroup()->Name(), "Master");
    second->Play();
    // Both sources are playing now, so the caller gets null and has to check for it.
    EXPECT_EQ(audio->CreateAudioSource(clip, AudioChannel::Se, false), nullptr);
}

}  // namespace
