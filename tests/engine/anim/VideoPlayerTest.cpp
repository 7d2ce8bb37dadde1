/*
 * Checks when a VideoPlayer starts, loops, ends and raises its loop point event, with a clip of
 * 0.5 s, or 30 frames. Each test sets up a player, starts it by Play or by activation, and counts
 * handler calls over a run of frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/VideoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class VideoPlayerTest : public Testing::EngineFixture {
protected:
    VideoPlayer* MakePlayer(bool loop) {
        auto* player = GameObject::Create("Splash")->AddComponent<VideoPlayer>();
        player->SetPlayOnAwake(false);
        player->SetLooping(loop);
        player->SetClip(std::make_shared<VideoClip>(VideoClip{"Splash", 0.5}));
        return player;
    }
};

TEST_F(VideoPlayerTest, ALoopingVideoRaisesItsLoopPointEveryTimeAround) {
    VideoPlayer* player = MakePlayer(true);
    int loops = 0;
    player->AddLoopPointReachedHandler([&](VideoPlayer&) { ++loops; });
    Time::SetTimeScale(0.0f);  // a video keeps unscaled time
    player->Play();
    Frames(29);
    EXPECT_EQ(loops, 0);
    // Loop points fall at 0.5, 1.0 and 1.5 s, so 1.65 s holds three. With the time scale at 0, a
    // player on scaled time would raise none.
    Frames(70);  // 99 frames = 1.65 s
    EXPECT_EQ(loops, 3);
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(VideoPlayerTest, AVideoThatDoesNotLoopRaisesItOnceAndStops) {
    VideoPlayer* player = MakePlayer(false);
    int calls = 0;
    int second = 0;
    // Declared ahead of the handler and captured by reference, because the id is known only once
    // registration returns.
    int id = 0;
    id = player->AddLoopPointReachedHandler([&](VideoPlayer& p) {
        ++calls;
        p.RemoveLoopPointReachedHandler(id);  // one-shot, as a splash screen does
    });
    player->AddLoopPointReachedHandler([&](VideoPlayer&) { ++second; });
    player->Play();
    Frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(second, 1) << "removing a handler during the event does not skip the others";
    EXPECT_FALSE(player->IsPlaying());
    player->Play();
    Frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(second, 2) << "Play after the end starts over";
}

TEST_F(VideoPlayerTest, PlayOnAwakeStartsAtActivation) {
    VideoPlayer* player = MakePlayer(false);
    player->SetPlayOnAwake(true);
    player->GetGameObject()->SetActive(false);
    EXPECT_FALSE(player->IsPlaying());
    // Play on an inactive object is refused with a warning; the activation below is what starts
    // the video.
    player->Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot play"));
    player->GetGameObject()->SetActive(true);
    EXPECT_TRUE(player->IsPlaying());
    // Paused before any frame has run, so the time must still be exactly 0 after a wait twice the
    // clip's length.
    player->Pause();
    Frames(60);
    EXPECT_TRUE(player->IsPaused());
    EXPECT_EQ(player->GetTime(), 0.0);
}

}  // namespace
