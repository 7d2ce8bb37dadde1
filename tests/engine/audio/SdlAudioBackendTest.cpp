/*
 * Checks what opening a real audio device does to sources that already play: with no usable driver
 * they stay on the silent backend, and with SDL's dummy driver they move to the device and back
 * again on Close. The driver is chosen through an environment variable, so the AudioDriverScope
 * has to be created before Open is called.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "AudioTestSupport.h"
#include "engine/audio/SdlAudioBackend.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Testing::NewSource;
using Testing::Tone;

namespace {

// Points SDL at one audio driver for the test's length.
class AudioDriverScope {
public:
    explicit AudioDriverScope(const char* driver) {
        // Copied into a string, because setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) _old = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverScope() {
        // A variable that was unset is removed again, not left empty.
        if (_old)
            setenv("SDL_AUDIODRIVER", _old->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> _old;
};

class SdlAudioBackendTest : public Testing::EngineFixture {};

TEST_F(SdlAudioBackendTest, WithoutADeviceTheGameStaysSilentAndSaysSoOnce) {
    AudioDriverScope driver("vessin-no-such-driver");
    AudioSource* source = NewSource("Music");
    source->SetClip(Tone("Music", 1.0f));
    source->Play();

    EXPECT_FALSE(AudioSystem::Get().Open());
    EXPECT_FALSE(AudioSystem::Get().Open(AudioSettings{22050, 1, 512, 8}));
    // The second failure, though asked for with other settings, adds no warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_STREQ(AudioSystem::Get().Backend().Name(), "silent");
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NE(source->Voice(), 0);
    // 70 frames are 1.17 s: the silent backend still brings the 1 s clip to its end.
    Frames(70);
    EXPECT_FALSE(source->IsPlaying());
}

// The dummy driver consumes sound like a device without making any.
TEST_F(SdlAudioBackendTest, PlaysThroughSdlMixerAndMovesPlayingSourcesOver) {
    AudioDriverScope driver("dummy");
    AudioSource* music = NewSource("Music");
    music->SetClip(Tone("Music", 1.0f));
    music->SetLoop(true);
    music->Play();
    Frames(12);

    ASSERT_TRUE(AudioSystem::Get().Open(AudioSettings{22050, 2, 512, 4}));
    auto* device = dynamic_cast<SdlAudioBackend*>(&AudioSystem::Get().Backend());
    // Null here would mean that Open reported success without switching backends.
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->ChunkSize(), 512);
    EXPECT_NE(music->Voice(), 0) << "a source that played on silence goes on on the device";

    AudioSource* hit = NewSource("Hit");
    hit->SetClip(Tone("Hit", 0.1f));
    hit->Play();
    EXPECT_NE(hit->Voice(), 0);
    hit->Pause();
    hit->UnPause();
    music->SetTime(0.5f);  // a looping seek plays the rest first, then loops the whole clip
    // One second, far beyond the 0.1 s hit, while the music loops on.
    Frames(60);
    EXPECT_FALSE(hit->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(device->HasFreeVoice());

    // The backend is replaced here, so the device pointer must not be used afterwards.
    AudioSystem::Get().Close();
    EXPECT_STREQ(AudioSystem::Get().Backend().Name(), "silent");
    EXPECT_NE(music->Voice(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
