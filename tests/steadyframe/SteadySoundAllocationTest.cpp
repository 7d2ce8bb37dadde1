#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "game/services/GameServicesAssets.h"
#include "game/services/GameTimeScale.h"
#include "game/services/SoundManager.h"

#include "support/FrameworkFixture.h"
// The operator new that counts is the steady frame test's.
#define VESSIN_ALLOCATION_COUNTER_ONLY
#include "support/CountingOperatorNew.h"

namespace {

using Engine::AudioClip;
using Engine::GameObject;

// A fight's sound effects: plays, a seventh play of one sound cutting its oldest, stops by name and handle, and
// clips that run out. Names longer than a string keeps in place, as the game's are.
class SteadySoundAllocationTest : public Testing::FrameworkFixture {
protected:
    SteadySoundAllocationTest() {
        GameTimeScale::ClearPause();
        GameServicesAssets::Register(Catalog());
        Catalog().RegisterDataType<AudioClip>(GameServicesAssets::AudioClipType, [](const nlohmann::json& j) {
            std::vector<int16_t> samples(static_cast<size_t>(j.at("seconds").get<float>() * 1000.0f), 1000);
            return AudioClip::Create(j.at("name").get<std::string>(), std::move(samples), 1, 1000);
        });
        for (const auto& [name, seconds] : {std::pair{kHit, "0.05"}, std::pair{kLoop, "30"}}) {
            WriteAsset("tones/" + name + ".json", R"({"name": ")" + name + R"(", "seconds": )" + seconds + "}");
            Catalog().AddData(name, GameServicesAssets::AudioClipType, "tones/" + name + ".json");
        }
        GameObject* go =
            Engine::AssetSystem::Current().InstantiateAsync(GameServicesAssets::SoundManagerKey).WaitForCompletion();
        manager = go->GetComponent<SoundManager>();
        manager->Initialize(nullptr);
        for (const std::string& name : {kHit, kLoop}) {
            Engine::Task<void> load = manager->LoadAsync(name, {});
            load.Start();
            host->RunUntil([&] { return load.IsCompleted(); }, 20);
        }
    }
    ~SteadySoundAllocationTest() override { GameTimeScale::ClearPause(); }

    // Returns the handles that played.
    int Round() {
        int played = 0;
        for (int i = 0; i < 8; ++i) played += manager->Play(kHit, false, SoundKind::SE) != SoundManager::kInvalidHandle;
        const uint32_t loop = manager->Play(kLoop, true, SoundKind::BGM);
        played += loop != SoundManager::kInvalidHandle;
        Frames(2);
        manager->Stop(loop, 0.0f);
        manager->Play(kLoop, true, SoundKind::BGM);
        manager->Stop(kLoop, 0.0f);
        Frames(8);  // the short clips run out
        return played;
    }

    const std::string kHit = "se_enemy_hit_small_01";
    const std::string kLoop = "bgm_battle_stage_loop";
    SoundManager* manager = nullptr;
};

TEST_F(SteadySoundAllocationTest, PlaysAndStopsAskTheHeapForNothing) {
    ASSERT_TRUE(manager->IsLoaded(kHit) && manager->IsLoaded(kLoop));
    for (int i = 0; i < 3; ++i) Round();  // the lists grow to their size
    int played = 0;
    Testing::AllocationCounter::Start();
    for (int i = 0; i < 20; ++i) played += Round();
    EXPECT_EQ(Testing::AllocationCounter::Stop(), 0);
    EXPECT_EQ(played, 20 * 9);
    EXPECT_EQ(manager->PlayersOf(kHit)->size(), 0u) << "every short play ended and left the list";
    int busy = 0;
    for (const auto& p : manager->Players()) busy += p->IsPlaying() ? 1 : 0;
    EXPECT_EQ(busy, 0);
}

}  // namespace
