/*
 * Builds small WAV images in memory and checks the samples, rate and length the clip loader makes
 * of them, then repeats the check on an Ogg file, on unreadable input and on the game's own sound
 * folder. Wav writes the header through Put32, which rests on Put16, so all number fields share
 * one byte order. The tests share no state. Those that read real files start from the path of this
 * source file, so the source tree has to be present when they run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

using namespace Engine;

namespace {

// Low byte first, as RIFF requires: 0x1234 is stored as 34 12.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// Returns a 44-byte PCM header followed by the payload as given. No pad byte is added, so the
// payload should have an even length, as RIFF chunks are aligned to two bytes.
std::vector<uint8_t> Wav(int channels, int rate, int bits, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> out;
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size counts what follows this field: 4 for WAVE, 24 for the fmt chunk, 8 for the
    // data header, then the payload. A payload of 8 bytes gives 44.
    Put32(out, static_cast<uint32_t>(36 + payload.size()));
    tag("WAVE");
    tag("fmt ");
    Put32(out, 16);
    // Format tag 1 is uncompressed PCM, whose fmt body has the 16 bytes announced above.
    Put16(out, 1);
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame below: 2 channels of 8 bits at 11025 Hz give 22050
    // and 2.
    Put32(out, static_cast<uint32_t>(rate * channels * bits / 8));
    Put16(out, static_cast<uint16_t>(channels * bits / 8));
    Put16(out, static_cast<uint16_t>(bits));
    tag("data");
    Put32(out, static_cast<uint32_t>(payload.size()));
    for (uint8_t b : payload) out.push_back(b);
    return out;
}

TEST(AudioClipTest, WavDecodesTo16BitSamplesAtItsOwnRate) {
    std::vector<uint8_t> pcm16;
    // The cast keeps the two's complement bits: -1000 becomes 0xFC18 and is stored as 18 FC.
    for (int16_t v : {0, 1000, -1000, 32767}) Put16(pcm16, static_cast<uint16_t>(v));
    const auto monoBytes = Wav(1, 8000, 16, pcm16);
    auto mono = AudioClip::LoadFromMemory(monoBytes.data(), monoBytes.size(), "Mono");
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->Name(), "Mono");
    EXPECT_EQ(mono->Channels(), 1);
    EXPECT_EQ(mono->Frequency(), 8000);
    EXPECT_EQ(mono->Data(), (std::vector<int16_t>{0, 1000, -1000, 32767}));
    EXPECT_FLOAT_EQ(mono->Length(), 4.0f / 8000.0f);

    // 8-bit stereo: two frames of (silence, loudest).
    const std::vector<uint8_t> pcm8{128, 255, 128, 255};
    // 8-bit WAV samples are unsigned around 128, so 128 must decode to 0. Scaling 255 by 256 gives
    // (255 - 128) * 256 = 32512, and the loose bound of 32000 leaves the exact scaling open.
    const auto bytes = Wav(2, 11025, 8, pcm8);
    auto stereo = AudioClip::LoadFromMemory(bytes.data(), bytes.size(), "Stereo");
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->Channels(), 2);
    // Samples counts frames, not values: 4 values over 2 channels are 2.
    EXPECT_EQ(stereo->Samples(), 2);
    EXPECT_EQ(stereo->Data()[0], 0);
    EXPECT_GT(stereo->Data()[1], 32000);
}

// A data chunk of no bytes, with and without a conversion to 16 bits, is a clip of no samples.
TEST(AudioClipTest, AWavWithAnEmptyDataChunkIsASilentClip) {
    for (const int bits : {16, 8}) {
        SCOPED_TRACE(bits);
        const auto bytes = Wav(2, 8000, bits, {});
        auto clip = AudioClip::LoadFromMemory(bytes.data(), bytes.size(), "Empty");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Channels(), 2);
        EXPECT_EQ(clip->Frequency(), 8000);
        EXPECT_EQ(clip->Samples(), 0);
        EXPECT_EQ(clip->Length(), 0.0f);
    }
}

TEST(AudioClipTest, OggVorbisDecodes) {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "data" / "tone440.ogg";
    auto clip = AudioClip::LoadFromFile(path.string());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "tone440");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_NEAR(clip->Length(), 0.5f, 0.01f);
    int peak = 0;
    for (int16_t s : clip->Data()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 8000) << "the tone is there, not silence";
}

TEST(AudioClipTest, UnreadableDataGivesNoneAndAnError) {
    LogCapture log;
    // The RIFF and WAVE tags are right, but a single byte stands where the first chunk header
    // should be.
    const std::vector<uint8_t> noise{'R', 'I', 'F', 'F', 1, 2, 3, 4, 'W', 'A', 'V', 'E', 'x'};
    auto truncatedOgg = std::vector<uint8_t>{'O', 'g', 'g', 'S', 0, 2, 0, 0};
    const std::vector<uint8_t> text{'h', 'e', 'l', 'l', 'o'};
    EXPECT_FALSE(AudioClip::LoadFromMemory(noise.data(), noise.size(), "Broken"));
    EXPECT_FALSE(AudioClip::LoadFromMemory(truncatedOgg.data(), truncatedOgg.size(), "Truncated"));
    EXPECT_FALSE(AudioClip::LoadFromMemory(text.data(), text.size(), "Text"));
    EXPECT_FALSE(AudioClip::LoadFromMemory(nullptr, 0, "Empty"));
    EXPECT_FALSE(AudioClip::LoadFromFile("/nonexistent/clip.wav"));
    EXPECT_FALSE(AudioClip::Create("Bad", {1, 2, 3}, 0, 1000));
    // One error for each of the six refusals above, so a refusal that logs nothing or logs twice
    // fails here.
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken"));
}

// The game's effects and music are made by tools/make-sounds; every committed file must load.
TEST(AudioClipTest, TheGameSoundsLoad) {
    const char* assets = std::getenv("VESSIN_ASSETS");
    // The environment variable wins; without it, three steps up from this file's folder lead to
    // the root that holds assets.
    const auto folder =
        (assets ? std::filesystem::path(assets) : std::filesystem::path(__FILE__).parent_path() / "../../../assets") /
        "sounds";
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".wav") continue;
        auto clip = AudioClip::LoadFromFile(entry.path().string());
        ASSERT_TRUE(clip) << entry.path();
        EXPECT_EQ(clip->Channels(), 1) << clip->Name();
        EXPECT_EQ(clip->Frequency(), 22050) << clip->Name();
        EXPECT_GT(clip->Length(), 0.03f) << clip->Name();
        EXPECT_LT(clip->Length(), 17.0f) << clip->Name();
        names.insert(clip->Name());
    }
    // An exact count, to be changed whenever a sound is added to the folder or removed from it.
    EXPECT_EQ(names.size(), 35u);
    for (const char* music : {"BGM_Field01", "BGM_Field02", "BGM_BossBattle", "BGM_GameOver"})
        EXPECT_TRUE(names.count(music)) << music;
}

}  // namespace
