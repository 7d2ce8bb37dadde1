/*
 * Checks SoundUtil's static calls and BgmSwitcher against the shipped sound files. The name and id
 * lookups are tested without a running game. The rest use a fixture whose constructor registers
 * the assets and copies the sounds in, and whose Boot brings the game up and fills the sound
 * pointer. A test that looks at players has to call Boot first, and a sound has to finish loading
 * before it can play. Async loads go through Run, which drives the host until the task ends, and
 * the checks then look at handles, live players, file reads and logged errors.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Scene.h"
#include "framework/core/Context.h"
#include "framework/services/FrameworkAssets.h"
#include "game/app/ApplicationManager.h"
#include "game/app/BgmSwitcher.h"
#include "game/services/GameServicesAssets.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundUtil.h"
#include "support/GameFixture.h"
#include "support/ShippedAssets.h"

using BrelFramework::Fw::FrameworkAssets;
using Engine::TaskStatus;

namespace {

constexpr uint32_t kInvalidUtilHandle = SoundUtil::kInvalidHandle;

using Testing::ShippedAssets;

TEST(SoundUtilNamesTest, EverySoundIdNamesAShippedSoundAndEveryTrackItsMusic) {
    std::set<std::string> names;
    for (SoundId id : SoundUtil::PreloadSoundIds) {
        const std::string name(SoundUtil::GetSoundName(id));
        // The id's name doubles as the file's stem, so SE_Coin needs sounds/SE_Coin.wav; renaming
        // either one alone fails here.
        EXPECT_TRUE(std::filesystem::is_regular_file(ShippedAssets() / "sounds" / (name + ".wav")))
            << static_cast<int>(id) << " " << name;
        names.insert(name);
    }
    // A set drops repeats, so an id left out of the preload list or two ids sharing a name both
    // make the size fall short of Count.
    EXPECT_EQ(names.size(), static_cast<size_t>(SoundId::Count)) << "one sound per id, no two ids alike";
    EXPECT_EQ(SoundUtil::GetSoundName(SoundId::SE_ButtonCancel), "SE_ButtonCancel");
    EXPECT_EQ(SoundUtil::GetSoundName(SoundId::BGM_GameOver), "BGM_GameOver");

    const std::map<BgmId, SoundId> tracks = {{BgmId::BGM_Field01, SoundId::BGM_Field01},
                                             {BgmId::BGM_Field02, SoundId::BGM_Field02},
                                             {BgmId::BGM_BossBattle, SoundId::BGM_BossBattle},
                                             {BgmId::BGM_GameOver, SoundId::BGM_GameOver}};
    for (const auto& [bgm, sound] : tracks) EXPECT_EQ(SoundUtil::GetBgmSoundId(bgm), sound);
    // Pins the number as well as the name: ids also arrive as plain integers, so an enumerator
    // slipped in ahead of this one would make stored numbers mean another sound.
    EXPECT_EQ(static_cast<int>(SoundUtil::GetBgmSoundId(BgmId::BGM_BossBattle)), 33);
}

// Ids that name no sound, as master rows and area data can hold them: no sound, never a read past the tables.
TEST(SoundUtilNamesTest, IdsWithoutASoundGiveNoName) {
    // The negative values matter as much as the large ones: a signed id compared with the upper
    // end only would let -1 through to the table.
    for (int id : {35, 36, 1000, -1, INT_MIN, INT_MAX})
        EXPECT_EQ(SoundUtil::GetSoundName(static_cast<SoundId>(id)), "") << id;
    // Count is the answer for "no sound" here, and Play and Stop must accept that value without
    // acting on it, as the preload test checks.
    for (int bgm : {4, 5, -1, INT_MIN})
        EXPECT_EQ(SoundUtil::GetBgmSoundId(static_cast<BgmId>(bgm)), SoundId::Count) << bgm;
}

// The game booted with its sound manager, over the shipped sounds; every clip file read is counted.
class SoundUtilTest : public Testing::GameFixture {
protected:
    // Registration and the copy happen here so that both are in place before Boot loads anything.
    // The clip loader captures this fixture to count reads, so it must not be called after the
    // fixture is gone.
    SoundUtilTest() {
        FrameworkAssets::Register(Catalog());
        GameServicesAssets::Register(Catalog());
        Catalog().RegisterFileType<Engine::AudioClip>(GameServicesAssets::AudioClipType,
                                                      [this](const std::filesystem::path& path) {
                                                          ++reads[path.stem().string()];
                                                          return Engine::AudioClip::LoadFromFile(path.string());
                                                      });
        // Without the recursive option, copy takes only the files directly inside the folder,
        // which is where the name test expects each .wav.
        std::filesystem::copy(ShippedAssets() / "sounds", assets.Path() / "sounds");
    }

    // Writes the project settings before loading the boot scene, then runs the host until the
    // ApplicationManager reports itself initialized; only then is its SoundManager fetched. It
    // returns void because the ASSERT macros need that.
    void Boot() {
        WriteProjectSettings({FrameworkAssets::SceneManagerKey, FrameworkAssets::MediationManagerKey,
                              GameServicesAssets::SoundManagerKey, GameAppAssets::ApplicationManagerKey});
        Engine::Scene* boot =
            Engine::AssetSystem::Current().LoadSceneAsync(FrameworkAssets::BootScene, true).WaitForCompletion();
        Engine::AssetSystem::Current().MarkPersistent(boot);
        ASSERT_NE(BrelFramework::Fw::Context::Instance(), nullptr) << BrelFramework::Fw::Context::BootError();
        ASSERT_TRUE(host->RunUntil([] { return ApplicationManager::IsInitialized(); }, 120));
        sound = ApplicationManager::Instance()->SoundManager();
        ASSERT_NE(sound, nullptr);
    }

    // Drives a task to its end and reports how it ended. The status is read before GetResult, and
    // whatever that throws is swallowed, so failure and cancellation come back as values to
    // compare. Some tests start the task themselves first, so this relies on a second Start doing
    // no harm.
    TaskStatus Run(Engine::Task<void>& task) {
        task.Start();
        host->RunUntil([&] { return task.IsCompleted(); }, 60);
        const TaskStatus status = task.Status();
        try {
            task.GetResult();
        } catch (...) {
        }
        return status;
    }

    // Finds the live player behind a handle by walking the manager's list. The tests read a null
    // result as "this play is over". The pointer is borrowed, so look it up again after a stop or
    // after running frames. Needs Boot.
    const SoundPlayer* PlayerOf(uint32_t handle) const {
        for (const auto& p : sound->Players())
            if (p->HandleId() == handle) return p.Get();
        return nullptr;
    }

    // Clip file reads by file stem, so SE_Coin.wav counts under "SE_Coin".
    std::map<std::string, int> reads;
    // Null until Boot sets it; borrowed from the ApplicationManager.
    SoundManager* sound = nullptr;
};

TEST_F(SoundUtilTest, PreloadLoadsEverySoundOnceAndPlaysOnlyWhatHasLoaded) {
    Boot();
    Engine::Task<void> preload = SoundUtil::PreloadAllAsync({});
    preload.Start();
    // The preload has started but the host has not been run since, so the clip isn't ready and
    // Play must refuse rather than wait.
    EXPECT_EQ(SoundUtil::Play(SoundId::SE_Coin, false, SoundKind::SE), kInvalidUtilHandle) << "still loading";
    ASSERT_EQ(Run(preload), TaskStatus::Succeeded);
    for (SoundId id : SoundUtil::PreloadSoundIds)
        EXPECT_TRUE(sound->IsLoaded(std::string(SoundUtil::GetSoundName(id))));

    // A second preload has to be served from what is already loaded. The read counts are checked
    // after it, so loading any file again would show as 2.
    Engine::Task<void> again = SoundUtil::PreloadAllAsync({});
    ASSERT_EQ(Run(again), TaskStatus::Succeeded);
    EXPECT_EQ(reads.size(), static_cast<size_t>(SoundId::Count));
    for (const auto& [name, count] : reads) EXPECT_EQ(count, 1) << name;

    const uint32_t coin = SoundUtil::Play(SoundId::SE_Coin, false, SoundKind::SE);
    ASSERT_NE(coin, kInvalidUtilHandle);
    ASSERT_NE(PlayerOf(coin), nullptr);
    EXPECT_EQ(PlayerOf(coin)->GetSoundName(), "SE_Coin");
    EXPECT_EQ(SoundUtil::Play(SoundId::Count, false, SoundKind::SE), kInvalidUtilHandle);
    EXPECT_EQ(SoundUtil::Play(static_cast<SoundId>(-1), false, SoundKind::SE), kInvalidUtilHandle);
    SoundUtil::Stop(SoundId::Count, 0.0f);  // names nothing: ignored
    SoundUtil::StopByHandle(coin, 0.0f);
    EXPECT_EQ(PlayerOf(coin), nullptr) << "a stop without fade ends the play at once";
    // The refused plays and the ignored stop above must all be silent: asking for a sound that is
    // still loading, or for an id without one, is not logged as an error.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(SoundUtilTest, HandlesPauseSeekAndStopThePlays) {
    Boot();
    for (SoundId id : {SoundId::BGM_Field01, SoundId::SE_Walk}) {
        Engine::Task<void> load = SoundUtil::LoadAsync(id, {});
        ASSERT_EQ(Run(load), TaskStatus::Succeeded);
    }
    const uint32_t music = SoundUtil::Play(SoundId::BGM_Field01, true, SoundKind::BGM);
    const uint32_t walk = SoundUtil::Play(SoundId::SE_Walk, true, SoundKind::SE);
    ASSERT_NE(music, kInvalidUtilHandle);
    ASSERT_NE(walk, kInvalidUtilHandle);
    EXPECT_NE(music, walk);

    // No frame runs between setting and reading, so the time can't have moved on; the tolerance
    // only covers rounding to a sample position or in the float.
    SoundUtil::SetSoundTime(music, 2.0f);
    EXPECT_NEAR(SoundUtil::GetSoundTime(music), 2.0f, 1e-3f);
    // An unknown handle reads as the start of a sound, so a caller can't tell the two apart by
    // time alone.
    EXPECT_EQ(SoundUtil::GetSoundTime(kInvalidUtilHandle), 0.0f);

    // The pause reaches both kinds, the BGM play and the SE play, and lifting it resumes both
    // under their old handles.
    SoundUtil::PauseAll(true);
    EXPECT_TRUE(PlayerOf(music)->IsPaused());
    EXPECT_TRUE(PlayerOf(walk)->IsPaused());
    SoundUtil::PauseAll(false);
    EXPECT_FALSE(PlayerOf(music)->IsPaused());
    EXPECT_FALSE(PlayerOf(walk)->IsPaused());

    SoundUtil::Stop(SoundId::SE_Walk, 0.0f);
    EXPECT_EQ(PlayerOf(walk), nullptr);
    EXPECT_NE(PlayerOf(music), nullptr) << "a stop by id stops that sound only";
    SoundUtil::StopAll(0.0f);
    EXPECT_EQ(PlayerOf(music), nullptr);
}

// Leaves Boot out on purpose, so there is no ApplicationManager and every SoundUtil call has to
// cope with its absence.
TEST_F(SoundUtilTest, WithoutASoundManagerNothingPlaysAndLoadsFail) {
    EXPECT_EQ(ApplicationManager::Instance(), nullptr);
    EXPECT_EQ(SoundUtil::Play(SoundId::SE_Coin, false, SoundKind::SE), kInvalidUtilHandle);
    SoundUtil::StopAll(0.0f);
    EXPECT_EQ(SoundUtil::GetSoundTime(1), 0.0f);
    Engine::Task<void> preload = SoundUtil::PreloadAllAsync({});
    EXPECT_EQ(Run(preload), TaskStatus::Faulted);
    // Four SoundUtil calls were made above: Play, StopAll, GetSoundTime and the preload. The total
    // of four means the preload must not log once per sound.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 4);
}

TEST_F(SoundUtilTest, ACancelledPreloadEndsAsCancelled) {
    Boot();
    Engine::CancellationTokenSource source;
    Engine::Task<void> preload = SoundUtil::PreloadAllAsync(source.Token());
    preload.Start();
    // Cancelled before the host runs again, while the loads are still under way. The task must end
    // as Canceled, not as Faulted, so callers can tell giving up from a failed load.
    source.Cancel();
    EXPECT_EQ(Run(preload), TaskStatus::Canceled);
}

TEST_F(SoundUtilTest, MusicSwitchesWithAFadeAndNoMusicIsATrackToo) {
    Boot();
    for (SoundId id : {SoundId::BGM_Field01, SoundId::BGM_BossBattle}) {
        Engine::Task<void> load = SoundUtil::LoadAsync(id, {});
        ASSERT_EQ(Run(load), TaskStatus::Succeeded);
    }
    BgmSwitcher bgm;
    // BgmId::Count stands for "no track", both before the first Play and after a stop.
    EXPECT_EQ(bgm.CurrentBgm(), BgmId::Count);
    bgm.Stop();  // nothing plays: nothing to stop

    bgm.Play(BgmId::BGM_BossBattle);
    const uint32_t boss = bgm.CurrentHandle();
    ASSERT_NE(boss, kInvalidUtilHandle);
    // Asking for the current track again must not restart it: the handle stays the same, and the
    // player count of one shows that no second copy started beneath it.
    bgm.Play(BgmId::BGM_BossBattle);
    EXPECT_EQ(bgm.CurrentHandle(), boss) << "the same track goes on";
    EXPECT_EQ(sound->PlayersOf("BGM_BossBattle")->size(), 1u);

    // The new track starts at once while the old one fades, so for a short time both players
    // exist. CurrentHandle already names the new one, which is why the old handle was kept in
    // boss.
    bgm.Play(BgmId::BGM_Field01);
    const uint32_t field = bgm.CurrentHandle();
    ASSERT_NE(field, kInvalidUtilHandle);
    EXPECT_NE(PlayerOf(boss), nullptr) << "the old track fades rather than cuts";
    host->RunUntil([&] { return PlayerOf(boss) == nullptr; }, 30);
    EXPECT_EQ(PlayerOf(boss), nullptr) << "gone after its quarter-second fade";

    // Area data may ask for no music: the track fades and nothing new starts.
    bgm.Play(BgmId::Count);
    EXPECT_EQ(bgm.CurrentBgm(), BgmId::Count);
    EXPECT_EQ(bgm.CurrentHandle(), kInvalidUtilHandle);
    host->RunUntil([&] { return PlayerOf(field) == nullptr; }, 30);
    EXPECT_EQ(PlayerOf(field), nullptr);
    // A number outside the enum behaves like no music: nothing starts and, by the error count at
    // the end, nothing is logged.
    bgm.Play(static_cast<BgmId>(9));
    EXPECT_EQ(bgm.CurrentHandle(), kInvalidUtilHandle);

    bgm.Play(BgmId::BGM_BossBattle);
    ASSERT_NE(bgm.CurrentHandle(), kInvalidUtilHandle);
    // Stop must also forget the current track. If it kept it, the next Play of the same track
    // would be taken for a repeat and stay silent.
    bgm.Stop();
    EXPECT_EQ(bgm.CurrentBgm(), BgmId::Count);
    bgm.Play(BgmId::BGM_BossBattle);
    EXPECT_NE(bgm.CurrentHandle(), kInvalidUtilHandle) << "after a stop the same track starts again";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

}  // namespace
