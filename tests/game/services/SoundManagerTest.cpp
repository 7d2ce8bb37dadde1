/*
 * Drives the sound manager with generated clips and checks its pool of players, its names, its
 * handles and its volumes. A name has to be loaded before it plays; a play takes a pool player and
 * returns a handle, which stays tied to that player until the sound ends. The helpers look at this
 * from two sides: the list of players under a name, and the pool itself. The two can differ,
 * because a fading or unloaded sound leaves its name at once but keeps its player until it is
 * over. Most checks count frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/services/GameServicesAssets.h"
#include "game/services/GameTimeScale.h"
#include "game/services/SoundManager.h"
#include "support/FrameworkFixture.h"

using namespace Engine;

namespace {

constexpr uint32_t kInvalid = SoundManager::kInvalidHandle;

// Sounds made in code, of exact lengths, loaded under their own names as the game's are.
class SoundManagerTest : public Testing::FrameworkFixture {
protected:
    SoundManagerTest() {
        GameTimeScale::ClearPause();
        GameServicesAssets::Register(Catalog());
        // The clip loader is replaced by one that builds mono clips at 1000 samples a second from
        // a small JSON file. A length of 0.1 s gives 100 samples; the added 0.5 rounds the count
        // to the nearest whole sample instead of cutting it off.
        Catalog().RegisterDataType<AudioClip>(GameServicesAssets::AudioClipType, [](const nlohmann::json& j) {
            const float seconds = j.at("seconds").get<float>();
            std::vector<int16_t> samples(static_cast<size_t>(seconds * 1000.0f + 0.5f), 1000);
            return AudioClip::Create(j.at("name").get<std::string>(), std::move(samples), 1, 1000);
        });
        AddTone("Short", 0.1f);
        AddTone("Long", 30.0f);
        // The manager comes from its catalogued asset, so the assets have to be registered before
        // this point. Initialize and one frame follow before a test uses it.
        GameObject* go =
            AssetSystem::Current().InstantiateAsync(GameServicesAssets::SoundManagerKey).WaitForCompletion();
        manager = go->GetComponent<SoundManager>();
        manager->Initialize(nullptr);
        Frames(1);
    }
    ~SoundManagerTest() override { GameTimeScale::ClearPause(); }

    // With writeFile false the catalog knows the name but its file is absent, which makes a load
    // fail.
    void AddTone(const std::string& name, float seconds, bool writeFile = true) {
        if (writeFile) WriteTone(name, seconds);
        Catalog().AddData(name, GameServicesAssets::AudioClipType, "tones/" + name + ".json");
    }
    void WriteTone(const std::string& name, float seconds) {
        WriteAsset("tones/" + name + ".json",
                   R"({"name": ")" + name + R"(", "seconds": )" + std::to_string(seconds) + "}");
    }
    // Runs the load for up to 20 frames and returns its status. A fault or cancellation is caught
    // here, so tests compare the status and need no try block of their own.
    TaskStatus Load(const std::string& name, CancellationToken ct = {}) {
        Task<void> task = manager->LoadAsync(name, ct);
        task.Start();
        host->RunUntil([&] { return task.IsCompleted(); }, 20);
        const TaskStatus status = task.Status();
        if (status != TaskStatus::Succeeded) {
            try {
                task.GetResult();  // observed: the test expects the fault
            } catch (...) {
            }
        }
        return status;
    }
    // Gives 0 both for a name the manager does not know and for a known name with no players.
    size_t Listed(const std::string& name) {
        const auto* players = manager->PlayersOf(name);
        return players ? players->size() : 0;
    }
    // Counts over the pool, so it includes players that are fading, paused or no longer listed
    // under a name.
    int Busy() {
        int n = 0;
        for (const auto& p : manager->Players()) n += p->IsPlaying() ? 1 : 0;
        return n;
    }
    // Returns null once a sound has ended, because its player gives the handle up. Idle players
    // carry the invalid handle, so a search for that value would return the first idle one, not
    // null.
    SoundPlayer* PlayerOf(uint32_t handle) {
        for (const auto& p : manager->Players())
            if (p->HandleId() == handle) return p.Get();
        return nullptr;
    }

    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, PoolOfFortyIdlePlayersUnderTheManager) {
    ASSERT_EQ(manager->Players().size(), 40u);
    for (uint32_t i = 0; i < 40; ++i) {
        const SoundPlayer* p = manager->Players()[i].Get();
        EXPECT_EQ(p->UId(), i);
        EXPECT_EQ(p->GetTransform()->Parent(), manager->GetTransform());
        EXPECT_FALSE(p->GetGameObject()->ActiveSelf()) << "idle players are hidden";
        EXPECT_EQ(p->HandleId(), kInvalid);
    }
    EXPECT_EQ(manager->GetInstanceTypes(), std::vector<std::type_index>{typeid(SoundManager)});
}

TEST_F(SoundManagerTest, PlaysOnlyLoadedNames) {
    EXPECT_EQ(manager->Play("Short", false, SoundKind::SE), kInvalid) << "not loaded";
    EXPECT_EQ(manager->Play("", false, SoundKind::SE), kInvalid);
    Task<void> loading = manager->LoadAsync("Short", {});
    loading.Start();
    EXPECT_EQ(manager->Play("Short", false, SoundKind::SE), kInvalid) << "still loading";
    // The first load enters the name as soon as it starts. The second finds the entry and
    // completes without waiting, so a completed load does not prove that the clip is there;
    // IsLoaded tells that.
    Task<void> again = manager->LoadAsync("Short", {});
    again.Start();
    EXPECT_TRUE(again.IsCompleted()) << "a name already known completes at once";
    host->RunUntil([&] { return loading.IsCompleted(); }, 20);
    ASSERT_EQ(loading.Status(), TaskStatus::Succeeded);

    const uint32_t handle = manager->Play("Short", false, SoundKind::SE);
    ASSERT_NE(handle, kInvalid);
    SoundPlayer* player = PlayerOf(handle);
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->GetGameObject()->ActiveSelf());
    const AudioSource* source = player->Source();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume(), SoundPlayer::kPlayVolume);
    ASSERT_TRUE(source->OutputAudioMixerGroup());
    EXPECT_EQ(source->OutputAudioMixerGroup()->Path(), "Master/SEGroup");
    EXPECT_EQ(player->GetSoundName(), "Short");
}

// A failed or cancelled load leaves its empty entry: later loads end at once, plays give the invalid handle and
// stopping or pausing skips it, until Unload clears the dictionary.
TEST_F(SoundManagerTest, FailedOrCancelledLoadStaysEmptyUntilUnload) {
    AddTone("Late", 0.5f, false);
    EXPECT_EQ(Load("Late"), TaskStatus::Faulted);
    EXPECT_FALSE(manager->IsLoaded("Late"));
    // The file exists now and a new attempt would work, which shows that the empty entry blocks
    // it.
    WriteTone("Late", 0.5f);
    EXPECT_EQ(Load("Late"), TaskStatus::Succeeded) << "ends at once";
    EXPECT_FALSE(manager->IsLoaded("Late")) << "not tried again";
    EXPECT_EQ(manager->Play("Late", false, SoundKind::SE), kInvalid);

    CancellationTokenSource cts;
    // Cancelled before the load starts, so the outcome does not depend on how many frames loading
    // takes.
    cts.Cancel();
    EXPECT_EQ(Load("Long", cts.Token()), TaskStatus::Canceled);
    EXPECT_EQ(Load("Long"), TaskStatus::Succeeded);
    EXPECT_FALSE(manager->IsLoaded("Long"));
    // These calls walk over the two empty entries and must cope with the missing clips.
    manager->Stop("Long", 0.0f);
    manager->PauseAll();
    manager->UnPauseAll();
    manager->StopAll(0.0f);

    manager->Unload();
    EXPECT_EQ(Load("Late"), TaskStatus::Succeeded);
    EXPECT_TRUE(manager->IsLoaded("Late"));
    EXPECT_NE(manager->Play("Late", false, SoundKind::SE), kInvalid);
}

// Seven plays of one sound in a frame keep six players on it; the first one was cut.
TEST_F(SoundManagerTest, AtMostSixPlayersPerSound) {
    ASSERT_EQ(Load("Short"), TaskStatus::Succeeded);
    std::vector<uint32_t> handles;
    // The seventh play also gets a valid handle: the limit is kept by ending the oldest sound, not
    // by refusing the newest.
    for (int i = 0; i < 7; ++i) handles.push_back(manager->Play("Short", false, SoundKind::SE));
    for (uint32_t h : handles) EXPECT_NE(h, kInvalid);
    EXPECT_EQ(Listed("Short"), 6u);
    EXPECT_EQ(Busy(), 6);
    EXPECT_EQ(PlayerOf(handles[0]), nullptr) << "the oldest was cut";
    EXPECT_EQ(manager->GetSoundTime(handles[0]), 0.0f);
    EXPECT_NE(PlayerOf(handles[6]), nullptr);
}

TEST_F(SoundManagerTest, FullPoolRefusesAndLogs) {
    // Long is loaded but not played, so its refusal below cannot come from the limit of six per
    // sound.
    ASSERT_EQ(Load("Long"), TaskStatus::Succeeded);
    // Seven names are needed because each holds at most six players: six names fill 36 and the
    // seventh adds the last 4. They loop so that none ends while the pool fills.
    for (int i = 0; i < 7; ++i) {
        const std::string name = "Loop" + std::to_string(i);
        AddTone(name, 5.0f);
        ASSERT_EQ(Load(name), TaskStatus::Succeeded);
        for (int j = 0; j < 6 && Busy() < 40; ++j) manager->Play(name, true, SoundKind::BGM);
    }
    ASSERT_EQ(Busy(), 40);
    // Cleared so that the count below holds only what the refused play logs.
    log.Clear();
    EXPECT_EQ(manager->Play("Long", false, SoundKind::SE), kInvalid);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "40"));
}

TEST_F(SoundManagerTest, StopByHandleAtOnceOrWithAFade) {
    ASSERT_EQ(Load("Long"), TaskStatus::Succeeded);
    const uint32_t a = manager->Play("Long", true, SoundKind::BGM);
    manager->Stop(a, 0.0f);
    EXPECT_EQ(PlayerOf(a), nullptr) << "ended within the call";
    EXPECT_EQ(Listed("Long"), 0u);
    EXPECT_EQ(Busy(), 0);

    const uint32_t b = manager->Play("Long", true, SoundKind::BGM);
    SoundPlayer* player = PlayerOf(b);
    // The fade of 0.25 s takes about 15 frames, so six frames later it is still under way.
    manager->Stop(b, 0.25f);
    Frames(6);
    const float halfway = player->Source()->Volume();
    EXPECT_LT(halfway, SoundPlayer::kPlayVolume);
    // The frame counts prove this: only 13 more frames run, too few for a new fade of 15, yet the
    // player is free after them.
    manager->Stop(b, 0.25f);  // a running fade is not restarted
    manager->Stop(b, 0.0f);   // nor cut
    EXPECT_TRUE(player->IsPlaying());
    Frames(1);
    EXPECT_LT(player->Source()->Volume(), halfway);
    Frames(12);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(PlayerOf(b), nullptr);
    EXPECT_EQ(Listed("Long"), 0u);
    EXPECT_FLOAT_EQ(player->Source()->Volume(), 1.0f) << "reset for the next play";

    // Unknown and invalid handles are ignored.
    manager->Stop(12345u, 0.0f);
    manager->Stop(kInvalid, 0.0f);
    manager->SetSoundTime(kInvalid, 3.0f);
    EXPECT_EQ(manager->GetSoundTime(kInvalid), 0.0f);
}

TEST_F(SoundManagerTest, StopByNameStopsEveryPlayerListed) {
    ASSERT_EQ(Load("Long"), TaskStatus::Succeeded);
    ASSERT_EQ(Load("Short"), TaskStatus::Succeeded);
    for (int i = 0; i < 3; ++i) manager->Play("Long", true, SoundKind::BGM);
    const uint32_t other = manager->Play("Short", true, SoundKind::SE);
    manager->Stop("Long", 0.0f);
    EXPECT_EQ(Listed("Long"), 0u);
    EXPECT_EQ(Busy(), 1);
    manager->Stop("Nothing", 0.0f);
    // The name list is emptied within the call, while the player stays busy until its fade is
    // over. The 40 frames below cover the 30 that 0.5 s takes.
    manager->StopAll(0.5f);
    EXPECT_EQ(Listed("Short"), 0u) << "forgotten at once, still fading";
    EXPECT_TRUE(PlayerOf(other)->IsFading());
    Frames(40);
    EXPECT_EQ(Busy(), 0);
}

TEST_F(SoundManagerTest, PauseAllAndTimes) {
    ASSERT_EQ(Load("Long"), TaskStatus::Succeeded);
    const uint32_t h = manager->Play("Long", true, SoundKind::BGM);
    Frames(30);
    const float t = manager->GetSoundTime(h);
    EXPECT_NEAR(t, 0.5f, 0.05f);
    manager->PauseAll();
    Frames(30);
    // Compared exactly, since a paused position must not move at all in the 30 frames.
    EXPECT_EQ(manager->GetSoundTime(h), t);
    EXPECT_TRUE(PlayerOf(h)->IsPlaying()) << "a paused sound keeps its player";
    manager->UnPauseAll();
    manager->SetSoundTime(h, 10.0f);
    Frames(1);
    EXPECT_NEAR(manager->GetSoundTime(h), 10.0f, 0.05f);
}

// A sound that does not loop frees its player in the first frame after its source stops; a loop keeps it.
TEST_F(SoundManagerTest, EndOfAClipFreesThePlayer) {
    ASSERT_EQ(Load("Short"), TaskStatus::Succeeded);
    const uint32_t once = manager->Play("Short", false, SoundKind::SE);
    const uint32_t loop = manager->Play("Short", true, SoundKind::SE);
    SoundPlayer* player = PlayerOf(once);
    // The test runs no extra frame between seeing the source stopped and the checks, so the player
    // has to be freed in that same frame.
    host->RunUntil([&] { return !player->Source()->IsPlaying(); }, 20);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Listed("Short"), 1u);
    // One second is ten times the clip's length, so the loop has started over many times.
    Frames(60);
    EXPECT_NE(PlayerOf(loop), nullptr);
}

// While the application is in the background a stopped source is not taken for a finished sound.
TEST_F(SoundManagerTest, SuspendedApplicationKeepsThePlayer) {
    ASSERT_EQ(Load("Long"), TaskStatus::Succeeded);
    const uint32_t h = manager->Play("Long", false, SoundKind::SE);
    SoundPlayer* player = PlayerOf(h);
    runtime->NotifyApplicationPause(true);
    // Stopping the source by hand leaves the state that a finished clip would: a player in use
    // whose source is silent. Only the suspended application tells the two apart, so the player is
    // freed in the first frame after the return.
    player->Source()->Stop();
    Frames(5);
    EXPECT_TRUE(player->IsPlaying());
    runtime->NotifyApplicationPause(false);
    Frames(1);
    EXPECT_FALSE(player->IsPlaying());

    const uint32_t again = manager->Play("Long", false, SoundKind::SE);
    // Losing focus is reported separately from the pause above and must hold the player in the
    // same way.
    runtime->NotifyApplicationFocus(false);
    PlayerOf(again)->Source()->Stop();
    Frames(5);
    EXPECT_NE(PlayerOf(again), nullptr);
    runtime->NotifyApplicationFocus(true);
}

// A game playing on behind another window holds every sound: effects asked for meanwhile would never end, fill the
// pool (logging an error at each further request) and sound all at once on the return. They are dropped; the
// music still starts and is heard on the return.
TEST_F(SoundManagerTest, AnUnfocusedGameDropsItsEffectsQuietlyAndItsMusicWaits) {
    std::vector<std::string> effects;
    // Eight names at six players each could take 48, more than the pool's 40, so effects that were
    // not dropped would fill it within this loop.
    for (int i = 0; i < 8; ++i) {
        effects.push_back("Effect" + std::to_string(i));
        AddTone(effects.back(), 0.1f);
        ASSERT_EQ(Load(effects.back()), TaskStatus::Succeeded);
    }
    ASSERT_EQ(Load("Long"), TaskStatus::Succeeded);
    runtime->NotifyApplicationFocus(false);
    for (int frame = 0; frame < 60; ++frame) {
        for (const std::string& name : effects) EXPECT_EQ(manager->Play(name, false, SoundKind::SE), kInvalid);
        Frames(1);
    }
    EXPECT_EQ(Busy(), 0);
    const uint32_t music = manager->Play("Long", true, SoundKind::BGM);
    ASSERT_NE(music, kInvalid);
    Frames(30);
    // The music has its player and handle already, but its position stays at 0 until focus
    // returns.
    EXPECT_EQ(manager->GetSoundTime(music), 0.0f) << "held";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    runtime->NotifyApplicationFocus(true);
    Frames(30);
    // The 30 frames after the return are about 0.5 s of sound; 0.4 leaves a margin.
    EXPECT_GT(manager->GetSoundTime(music), 0.4f);
    EXPECT_NE(manager->Play(effects.front(), false, SoundKind::SE), kInvalid);
    EXPECT_EQ(Busy(), 2);
}

// Mend: a clip that ends during its fade-out must not leave the fade running over the player's next sound.
TEST_F(SoundManagerTest, FadeOfAnEndedSoundDoesNotTouchTheNextOne) {
    ASSERT_EQ(Load("Short"), TaskStatus::Succeeded);
    ASSERT_EQ(Load("Long"), TaskStatus::Succeeded);
    const uint32_t h = manager->Play("Short", false, SoundKind::SE);
    SoundPlayer* player = PlayerOf(h);
    // The fade of 1 s is ten times as long as the clip, so the clip surely ends first.
    manager->Stop(h, 1.0f);
    host->RunUntil([&] { return !player->IsPlaying(); }, 20);
    const uint32_t next = manager->Play("Long", true, SoundKind::BGM);
    // The next sound has to land on the same player, or the checks below would prove nothing about
    // the old fade.
    ASSERT_EQ(PlayerOf(next), player) << "the first free player";
    // 70 frames are longer than the whole fade of 60, so a fade still running would have silenced
    // the new sound by now.
    Frames(70);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FLOAT_EQ(player->Source()->Volume(), SoundPlayer::kPlayVolume);
}

// The stored value is the given volume limited to 0..1, and the decibels are 20 * log10 of it with
// a floor of -80. So 0.5 gives -6.0206, while 0.00001 would give -100 and ends at -80. The floor
// also covers 0, which has no logarithm.
struct VolumeCase {
    SoundKind kind;
    float volume;
    float stored;
    float decibels;
};

// Takes the parameter through the interface class, because TestWithParam would bring in a second
// Test base beside the fixture's.
class SoundVolumeTest : public SoundManagerTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SoundVolumeTest, WritesDecibelsIntoTheMixer) {
    const VolumeCase& c = GetParam();
    manager->SetMasterVolume(c.kind, c.volume);
    EXPECT_FLOAT_EQ(manager->KindVolume(c.kind), c.stored);
    // 99 lies outside the expected range, so a value that was not written cannot pass for a real
    // one.
    float db = 99.0f;
    // The kind's number is the index into the parameter names, so the enum and that array must
    // keep the same order.
    ASSERT_TRUE(manager->AudioMixer()->GetFloat(SoundManager::mixerParameterNames[static_cast<int>(c.kind)], db));
    EXPECT_NEAR(db, c.decibels, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundVolumeTest,
                         ::testing::Values(VolumeCase{SoundKind::SE, 0.0f, 0.0f, -80.0f},
                                           VolumeCase{SoundKind::SE, 1.5f, 1.0f, 0.0f},
                                           VolumeCase{SoundKind::BGM, 0.5f, 0.5f, -6.0206f},
                                           VolumeCase{SoundKind::Env, 0.1f, 0.1f, -20.0f},
                                           VolumeCase{SoundKind::Voice, 0.00001f, 0.00001f, -80.0f},
                                           VolumeCase{SoundKind::Voice, -1.0f, 0.0f, -80.0f}));

TEST_F(SoundManagerTest, MasterVolumeAndRewriting) {
    manager->SetMasterVolume(0.1f);
    float db = 0.0f;
    manager->AudioMixer()->GetFloat(SoundManager::kMasterParameterName, db);
    EXPECT_NEAR(db, -20.0f, 1e-4f);
    manager->SetMasterVolume(SoundKind::SE, 0.5f);
    // Something else wrote the mixer; writing again restores every stored volume.
    manager->AudioMixer()->SetFloat(SoundManager::kMasterParameterName, 0.0f);
    manager->AudioMixer()->SetFloat("SE", 0.0f);
    manager->SetMasterVolumeAgain();
    manager->AudioMixer()->GetFloat(SoundManager::kMasterParameterName, db);
    EXPECT_NEAR(db, -20.0f, 1e-4f);
    manager->AudioMixer()->GetFloat("SE", db);
    EXPECT_NEAR(db, -6.0206f, 1e-4f);
    // 7 is outside the kinds; it must be refused with one logged error before it is used as an
    // index.
    manager->SetMasterVolume(static_cast<SoundKind>(7), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    // Without a mixer volumes are stored only, and sounds play straight to the output.
    manager->SetAudioMixer(nullptr);
    manager->SetMasterVolume(0.3f);
    EXPECT_FLOAT_EQ(manager->MasterVolume(), 0.3f);
    ASSERT_EQ(Load("Short"), TaskStatus::Succeeded);
    const uint32_t h = manager->Play("Short", false, SoundKind::SE);
    EXPECT_EQ(PlayerOf(h)->Source()->OutputAudioMixerGroup(), nullptr);
}

// Unload forgets the names; what plays goes on and still frees its player.
TEST_F(SoundManagerTest, UnloadForgetsNamesButKeepsPlaying) {
    ASSERT_EQ(Load("Short"), TaskStatus::Succeeded);
    const uint32_t h = manager->Play("Short", false, SoundKind::SE);
    manager->Unload();
    EXPECT_EQ(manager->Play("Short", false, SoundKind::SE), kInvalid);
    // The player is found through the pool, which Unload does not touch, and not through the
    // forgotten name.
    EXPECT_NE(PlayerOf(h), nullptr);
    // The clip lasts about 6 frames, so 20 are enough for it to end and free its player without an
    // entry under its name.
    Frames(20);
    EXPECT_EQ(Busy(), 0);
}

}  // namespace
