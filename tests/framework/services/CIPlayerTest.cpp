/*
 * Steps the logo player frame by frame and checks the cover's alpha, the animation speeds, the
 * jingle and the end callback against its elapsed time. MakePlayer builds the objects and
 * activates the player last; a test then calls Setup before the first frame, since a callback that
 * comes later is not called. The timeline is covered until 0.1 s, fades in until 0.5 s, starts the
 * jingle at 0.52 s, fades out from 2.62 s and ends at 3.02 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "framework/services/CIPlayer.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Tamsk::CorporateIdentity::CIPlayer;

namespace {

class CIPlayerTest : public Testing::EngineFixture {
protected:
    // A player wired as the logo scene wires it; its object wakes last, when everything it points at exists.
    CIPlayer* MakePlayer() {
        cameraObject = GameObject::Create("Camera");
        camera = cameraObject->AddComponent<Camera>();
        camera->SetOrthographic(false);
        GameObject* fadeObject = GameObject::CreateUI("Fade");
        fade = fadeObject->AddComponent<Image>();
        GameObject* animation = GameObject::Create("Animation");
        animator = animation->AddComponent<Animator>();
        particles = GameObject::Create("Sparks", animation->GetTransform())->AddComponent<ParticleSystem>();

        GameObject* go = GameObject::Create("Player");
        // Inactive while it is assembled, so that the player does not wake before its three object
        // references are set.
        go->SetActive(false);
        source = go->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        // Five seconds of silence, longer than the 3.02 s timeline, so the source is still playing
        // when the end callback comes.
        source->SetClip(AudioClip::Create("Jingle", std::vector<int16_t>(22050 * 5), 1, 22050));
        player = go->AddComponent<CIPlayer>();
        player->CameraObject = cameraObject;
        player->fadeObject = fadeObject;
        player->animationObject = animation;
        go->SetActive(true);
        return player;
    }
    // Opacity of the cover, where 1 hides the scene and 0 shows it in full.
    float FadeAlpha() const { return fade->GetMaterial()->GetColor().a; }

    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    Image* fade = nullptr;
    Animator* animator = nullptr;
    ParticleSystem* particles = nullptr;
    AudioSource* source = nullptr;
    CIPlayer* player = nullptr;
    int ends = 0;
};

TEST_F(CIPlayerTest, TimelineFadesInPlaysTheJingleFadesOutAndEndsOnce) {
    MakePlayer();
    player->Setup(0.4f, [this] { ++ends; });
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(FadeAlpha(), 1.0f) << "covered from creation";
    EXPECT_FLOAT_EQ(animator->Speed(), CIPlayer::SlowMotionSpeed);
    EXPECT_FLOAT_EQ(particles->Main().SimulationSpeed, CIPlayer::SlowMotionSpeed);

    int endFrame = -1;
    for (int frame = 1; frame <= 240; ++frame) {
        Frames(1);
        const float e = player->Elapsed();
        SCOPED_TRACE(testing::Message() << "frame " << frame << ", " << e << " s");
        if (e < 0.1f) {
            EXPECT_FLOAT_EQ(FadeAlpha(), 1.0f);
        } else if (e < 0.5f) {
            // Linear over 0.4 s: at e = 0.3 the expected alpha is 1 - 0.2 / 0.4 = 0.5.
            EXPECT_NEAR(FadeAlpha(), 1.0f - (e - 0.1f) / 0.4f, 1e-4);
            EXPECT_FLOAT_EQ(animator->Speed(), 0.2f);
        } else if (e < 2.62f) {
            EXPECT_FLOAT_EQ(FadeAlpha(), 0.0f);
            EXPECT_FLOAT_EQ(animator->Speed(), 1.0f);
            EXPECT_FLOAT_EQ(particles->Main().SimulationSpeed, 1.0f);
        } else if (e < 3.02f) {
            EXPECT_NEAR(FadeAlpha(), (e - 2.62f) / 0.4f, 1e-4);
        } else {
            EXPECT_FLOAT_EQ(FadeAlpha(), 1.0f);
        }
        // Started at 0.52 s, the clip would run to about 5.52 s; the loop stops after 240 frames,
        // or 4 s, so the upper bound is not reached.
        EXPECT_EQ(source->IsPlaying(), e >= 0.52f && e < 5.5f);
        if (ends == 1 && endFrame < 0) endFrame = frame;
    }
    // 181 frames of 1/60 s are 3.0167 s, short of 3.02: the callback waits for frame 182.
    EXPECT_EQ(endFrame, 182);
    EXPECT_EQ(ends, 1);
}

TEST_F(CIPlayerTest, FieldOfViewFitsTheScreensAspect) {
    struct Case {
        int width, height;
        float fov;
    };
    // The expected angle is the larger of 11.8 / aspect and 13: 900x1000 gives 11.8 / 0.9 = 13.11,
    // while 1000x1100 gives 12.98 and so stays at 13.
    for (const Case& c : {Case{1080, 1920, 11.8f / 0.5625f}, Case{900, 1000, 11.8f / 0.9f}, Case{1000, 1100, 13.0f},
                          Case{1920, 1080, 13.0f}}) {
        Screen::SetResolution(c.width, c.height);
        MakePlayer();
        EXPECT_NEAR(camera->FieldOfView(), c.fov, 1e-3) << c.width << "x" << c.height;
    }
    EXPECT_NEAR(11.8f / 0.5625f, 20.98f, 0.01f);
}

TEST_F(CIPlayerTest, SkipBeforeTheJingleEndsAtOnceInSilence) {
    MakePlayer();
    player->Setup(1.0f, [this] { ++ends; });
    // Ten frames are about 0.17 s, well before the jingle's start at 0.52 s.
    Frames(10);
    player->Skip();
    Frames(1);
    EXPECT_EQ(ends, 1) << "the skip's update calls the end";
    EXPECT_FLOAT_EQ(FadeAlpha(), 1.0f);
    // Sixty more frames pass 0.52 s, so a jingle that was merely postponed would be caught here.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        EXPECT_FALSE(source->IsPlaying());
    }
    EXPECT_EQ(ends, 1);
}

TEST_F(CIPlayerTest, ASetupAfterTheFirstFrameIsTooLateAndNothingEnds) {
    MakePlayer();
    Frames(1);
    EXPECT_TRUE(player->IsEndCallbackDone()) << "no callback at its first frame: the player ends silently";
    player->Setup(1.0f, [this] { ++ends; });
    Frames(240);
    EXPECT_EQ(ends, 0);
}

TEST_F(CIPlayerTest, ALongFirstFrameFinishesTheFadeInInOneStep) {
    // The limit on a frame's time step is raised to 1 s so that the 0.6 s frame counts in full; it
    // lands past both the fade-in's end at 0.5 s and the jingle's start at 0.52 s.
    runtime->TimeData().maximumDeltaTime = 1.0f;
    host->SetFrameSeconds(0.6);
    MakePlayer();
    player->Setup(1.0f, [this] { ++ends; });
    Frames(1);
    EXPECT_FLOAT_EQ(FadeAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(animator->Speed(), 1.0f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(ends, 0);
}

}  // namespace
