/*
 * Drives audio sources through playing, pausing, seeking and sharing voices, one simulated frame
 * at a time, and compares what a source reports with the voice the silent backend holds for it.
 * Play asks for a voice, Frames moves the clocks, and the end of a clip, deactivation or
 * destruction gives the voice back. A voice number of 0 means that the source has none, which is
 * not the same as not playing: a source can run on unheard.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Testing::NewSource;
using Testing::Silent;
using Testing::Tone;

namespace {

// Has to match the frame length the fixture runs at, since expected times are counted in these
// steps.
constexpr float kAudioFrame = 1.0f / 60.0f;

class AudioSourceTest : public Testing::EngineFixture {};

TEST_F(AudioSourceTest, AClipThatDoesNotLoopEndsByItselfOnRealTime) {
    Time::SetTimeScale(0.0f);  // sound keeps real time, like a device
    AudioSource* source = NewSource("Hit");
    source->SetClip(Tone("Hit", 0.25f));
    source->Play();
    // Kept from the start, so that the old voice can still be looked up after the clip has ended.
    const int voice = source->Voice();
    ASSERT_NE(voice, 0);

    // 14 frames are 0.233 s, short of the 0.25 s clip, and two more reach 0.267 s. Frame 15 would
    // land on the end itself, where rounding decides, so nothing is checked there.
    Frames(14);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->GetTime(), 14 * kAudioFrame, 1e-4f);

    Frames(2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->GetTime(), 0.0f);
    EXPECT_EQ(Silent().FindVoice(voice), nullptr) << "the voice is released with the end";
    EXPECT_EQ(AudioSystem::Get().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, ALoopingClipWrapsOnOneVoice) {
    AudioSource* source = NewSource("Loop");
    source->SetClip(Tone("Loop", 0.25f));
    source->SetLoop(true);
    source->Play();
    Frames(20);
    EXPECT_TRUE(source->IsPlaying());
    // 20 frames are 0.333 s; less one lap of 0.25 s, that leaves 0.083 s.
    EXPECT_NEAR(source->GetTime(), 20 * kAudioFrame - 0.25f, 1e-4f);
    // Wrapping must go on within the voice, not start a second one.
    EXPECT_EQ(Silent().StartCount(), 1);
}

// The way a pool of players takes the first source that does not play.
TEST_F(AudioSourceTest, ASourceWhoseClipEndedIsFreeForTheNextSound) {
    std::vector<AudioSource*> pool{NewSource("P0"), NewSource("P1"), NewSource("P2")};
    auto firstFree = [&]() -> AudioSource* {
        for (AudioSource* s : pool)
            if (!s->IsPlaying()) return s;
        return nullptr;
    };
    AudioSource* coin = firstFree();
    coin->SetClip(Tone("SE_Coin", 0.1f));
    coin->Play();
    AudioSource* music = firstFree();
    music->SetClip(Tone("BGM_Field01", 3.0f));
    music->SetLoop(true);
    music->Play();
    EXPECT_EQ(firstFree(), pool[2]);

    Frames(8);  // 0.133 s: the coin has ended
    ASSERT_EQ(firstFree(), pool[0]);
    AudioSource* reused = firstFree();
    reused->SetClip(Tone("SE_Walk", 0.5f));
    reused->SetLoop(false);
    reused->SetVolume(0.5f);
    reused->Play();
    EXPECT_TRUE(reused->IsPlaying());
    EXPECT_EQ(reused->GetTime(), 0.0f);
    ASSERT_NE(Silent().FindVoice(reused->Voice()), nullptr);
    EXPECT_EQ(Silent().FindVoice(reused->Voice())->clipName, "SE_Walk");
    EXPECT_FLOAT_EQ(Silent().FindVoice(reused->Voice())->gain, 0.5f);
    // Six frames are 0.1 s, the length of the coin's clip, so an end time left over from it would
    // stop the new sound here.
    Frames(6);
    EXPECT_TRUE(reused->IsPlaying()) << "nothing of the coin's end carries over";
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheClockAndUnPauseGoesOn) {
    AudioSource* source = NewSource("Music");
    source->SetClip(Tone("Music", 1.0f));
    source->Play();
    Frames(6);
    source->Pause();
    const float held = source->GetTime();
    EXPECT_FALSE(source->IsPlaying());
    // A paused source reports that it is not playing, yet it keeps its voice.
    EXPECT_TRUE(Silent().FindVoice(source->Voice())->paused);
    Frames(120);  // far past the clip's end
    EXPECT_EQ(source->GetTime(), held);

    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(Silent().FindVoice(source->Voice())->paused);
    Frames(3);
    EXPECT_NEAR(source->GetTime(), held + 3 * kAudioFrame, 1e-4f);
}

// Suspension must not be taken for the end of the clip, nor let the clock run through the time in the background.
TEST_F(AudioSourceTest, ApplicationPauseAndFocusLossHoldEverySource) {
    // Both ways into the background must behave alike, so each goes through the same steps.
    for (const bool byFocus : {false, true}) {
        SCOPED_TRACE(byFocus ? "focus lost" : "paused");
        AudioSource* music = NewSource("Music");
        music->SetClip(Tone("Music", 2.0f));
        music->Play();
        AudioSource* paused = NewSource("Paused");
        paused->SetClip(Tone("Paused", 2.0f));
        paused->Play();
        Frames(6);
        // Paused by code before the suspension, so that resuming has to tell the two kinds of
        // pause apart.
        paused->Pause();
        const float held = music->GetTime();

        if (byFocus)
            runtime->NotifyApplicationFocus(false);
        else
            runtime->NotifyApplicationPause(true);
        EXPECT_TRUE(AudioSystem::Get().IsSuspended());
        EXPECT_TRUE(Silent().FindVoice(music->Voice())->paused);
        // 300 frames are 5 s, well past the 2 s clip, so a clock that kept running would have
        // ended it.
        Frames(300);
        EXPECT_TRUE(music->IsPlaying()) << "a suspended source has not finished";
        EXPECT_EQ(music->GetTime(), held);

        if (byFocus)
            runtime->NotifyApplicationFocus(true);
        else
            runtime->NotifyApplicationPause(false);
        EXPECT_FALSE(Silent().FindVoice(music->Voice())->paused);
        EXPECT_TRUE(Silent().FindVoice(paused->Voice())->paused) << "a source paused by code stays paused";
        // Uncapped, these 30 s would end the 2 s clip at once; the clock may move on by no more
        // than the maximum delta time.
        host->SetFrameSeconds(30.0);  // the first frame back spans the time away
        Frames(1);
        host->SetFrameSeconds(1.0 / 60.0);
        EXPECT_TRUE(music->IsPlaying());
        EXPECT_NEAR(music->GetTime(), held + Time::MaximumDeltaTime(), 1e-4f);
        Object::Destroy(music->GetGameObject());
        Object::Destroy(paused->GetGameObject());
        // Lets the destruction take effect, so the next round starts without these sources.
        Frames(1);
    }
}

TEST_F(AudioSourceTest, OnlyAnActiveSourcePlaysAndDeactivationStopsIt) {
    AudioSource* source = NewSource("Jingle");
    source->SetClip(Tone("Jingle", 1.0f));
    source->GetGameObject()->SetActive(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot play"));

    // NewSource turns this off; set while inactive, it takes effect with the activation that
    // follows.
    source->SetPlayOnAwake(true);
    source->GetGameObject()->SetActive(true);
    EXPECT_TRUE(source->IsPlaying()) << "play on awake plays at every activation";
    Frames(10);
    source->GetGameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(AudioSystem::Get().PlayingCount(), 0);
    source->GetGameObject()->SetActive(true);
    // The new activation starts from the beginning, not from the 10 frames played before.
    EXPECT_EQ(source->GetTime(), 0.0f);
}

TEST_F(AudioSourceTest, SetTimeSeeksWithinTheClip) {
    AudioSource* source = NewSource("Music");
    source->SetClip(Tone("Music", 1.0f));
    source->SetTime(0.4f);  // while stopped: where the next Play starts
    source->Play();
    EXPECT_NEAR(Silent().FindVoice(source->Voice())->offset, 0.4, 1e-6);
    source->SetTime(0.7f);
    EXPECT_NEAR(Silent().FindVoice(source->Voice())->offset, 0.7, 1e-6) << "a playing source jumps";
    // The jump must not leave the earlier voice behind.
    EXPECT_EQ(Silent().VoiceCount(), 1);
    // Clamped to the clip's length of 1 s. The source ends only when the next frame sees the clock
    // there.
    source->SetTime(5.0f);
    EXPECT_EQ(source->GetTime(), 1.0f);
    Frames(1);
    EXPECT_FALSE(source->IsPlaying()) << "a seek to the end ends the clip";
    // NaN counts as the start of the clip.
    source->SetTime(std::nanf(""));
    EXPECT_EQ(source->GetTime(), 0.0f);

    source->Play();
    // Moves the clock off 0 first, so that the 0 after the second Play proves a restart.
    Frames(6);
    source->Play();
    EXPECT_EQ(source->GetTime(), 0.0f) << "Play on a playing source starts over";
    source->SetClip(Tone("Other", 1.0f));
    EXPECT_FALSE(source->IsPlaying()) << "a new clip stops the source";
}

TEST_F(AudioSourceTest, AMoreImportantSourceTakesTheLastVoice) {
    // With a single voice, the three sources have to compete. The lower number is the more
    // important: alarm 10, then ambient 200, then hum 250.
    AudioSystem::Get().UseBackend(std::make_unique<SilentAudioBackend>(1));
    AudioSource* ambient = NewSource("Ambient");
    ambient->SetClip(Tone("Ambient", 5.0f));
    ambient->SetPriority(200);
    AudioSource* alarm = NewSource("Alarm");
    alarm->SetClip(Tone("Alarm", 0.5f));
    alarm->SetPriority(10);
    AudioSource* hum = NewSource("Hum");
    hum->SetClip(Tone("Hum", 5.0f));
    hum->SetPriority(250);

    // The order matters: ambient takes the free voice, alarm takes it away, and hum finds it held
    // by a more important source.
    ambient->Play();
    alarm->Play();
    hum->Play();
    EXPECT_NE(alarm->Voice(), 0);
    EXPECT_EQ(ambient->Voice(), 0);
    EXPECT_EQ(hum->Voice(), 0);
    EXPECT_TRUE(ambient->IsPlaying()) << "without a voice a source plays on unheard";

    // 40 frames are 0.667 s, past the alarm's 0.5 s.
    Frames(40);  // the alarm ends; the more important of the others gets the voice back at its own time
    EXPECT_FALSE(alarm->IsPlaying());
    ASSERT_NE(ambient->Voice(), 0);
    EXPECT_EQ(hum->Voice(), 0);
    // The ambient clock ran on while unheard, so its voice resumes beyond 0.5 s instead of at the
    // start.
    EXPECT_GT(Silent().FindVoice(ambient->Voice())->offset, 0.5);
}

TEST_F(AudioSourceTest, DestroyingAPlayingSourceReleasesItsVoice) {
    AudioSource* source = NewSource("Shot");
    source->SetClip(Tone("Shot", 1.0f));
    source->Play();
    AudioSource* copy = GameObject::Instantiate(source);
    EXPECT_FALSE(copy->IsPlaying()) << "a copy takes the settings, not the playback";
    EXPECT_EQ(copy->Clip(), source->Clip());
    Object::Destroy(source->GetGameObject());
    Frames(2);
    // The copy never played, so both the system and the backend must count none.
    EXPECT_EQ(AudioSystem::Get().PlayingCount(), 0);
    EXPECT_EQ(Silent().VoiceCount(), 0);
}

}  // namespace
