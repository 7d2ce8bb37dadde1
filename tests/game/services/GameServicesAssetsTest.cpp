/*
 * Checks that the registered game assets fit the shipped files and can be created by key. The
 * sound names are compared with the folder directly, while the other tests go through the asset
 * catalogue that the fixture fills with the framework's entries and then the game's. The boot test
 * also runs the whole path from the manager list through the boot scene to a playing sound.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/core/Context.h"
#include "framework/services/FrameworkAssets.h"
#include "game/services/FadeController.h"
#include "game/services/GameServicesAssets.h"
#include "game/services/LoadingScreenView.h"
#include "game/services/SoundManager.h"
#include "support/FrameworkFixture.h"
#include "support/ShippedAssets.h"

using namespace Engine;
using BrelFramework::Fw::FrameworkAssets;

namespace {

using Testing::ShippedAssets;

// Every sound the catalogue names is a shipped file, and every shipped sound is named.
TEST(GameServicesAssetsTest, SoundEntriesMatchTheShippedFiles) {
    std::set<std::string> files;
    // Only files directly in the folder are seen, not those in subfolders. A missing folder throws
    // and fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(ShippedAssets() / "sounds"))
        if (entry.path().extension() == ".wav") files.insert(entry.path().stem().string());
    std::set<std::string> named;
    for (std::string_view name : GameServicesAssets::SoundNames) named.insert(std::string(name));
    // The set drops duplicates, so a name listed twice makes it smaller than the declared count.
    // Comparing the two sets afterwards finds a difference in either direction.
    EXPECT_EQ(named.size(), static_cast<size_t>(GameServicesAssets::kSoundCount));
    EXPECT_EQ(named, files);
}

class GameServicesBootTest : public Testing::FrameworkFixture {
protected:
    GameServicesBootTest() {
        Catalog().SetRoot(ShippedAssets());
        FrameworkAssets::Register(Catalog());
        GameServicesAssets::Register(Catalog());
    }
};

// The sound manager is built by the boot context from the manager list and plays a shipped sound.
TEST_F(GameServicesBootTest, SoundManagerBootsAsAFrameworkManager) {
    // The test writes settings and copies a file, so the root moves from the shipped assets to the
    // fixture's own folder. Just the one sound it plays is copied there.
    Catalog().SetRoot(assets.Path());
    // The list must be written before the boot scene loads, because the context builds its
    // managers from it.
    WriteProjectSettings({FrameworkAssets::MediationManagerKey, GameServicesAssets::SoundManagerKey});
    std::filesystem::create_directories(assets.Path() / "sounds");
    std::filesystem::copy_file(ShippedAssets() / "sounds/SE_Coin.wav", assets.Path() / "sounds/SE_Coin.wav");
    Scene* boot = AssetSystem::Current().LoadSceneAsync(FrameworkAssets::BootScene, true).WaitForCompletion();
    AssetSystem::Current().MarkPersistent(boot);
    BrelFramework::Fw::Context* context = BrelFramework::Fw::Context::Instance();
    // A failed boot leaves no instance; the boot error then gives the reason in the test output.
    ASSERT_NE(context, nullptr) << BrelFramework::Fw::Context::BootError();
    SoundManager* sound = context->GetManager<SoundManager>();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Players().size(), 40u);

    // The clip is loaded to the end before Play is called with its name.
    Task<void> load = sound->LoadAsync("SE_Coin", {});
    load.Start();
    host->RunUntil([&] { return load.IsCompleted(); }, 20);
    ASSERT_EQ(load.Status(), TaskStatus::Succeeded);
    const uint32_t handle = sound->Play("SE_Coin", false, SoundKind::SE);
    EXPECT_NE(handle, SoundManager::kInvalidHandle);
    Frames(60);
    // A handle may still be asked about after its sound has ended, and then reads 0.
    EXPECT_EQ(sound->GetSoundTime(handle), 0.0f) << "the coin sound has ended";
}

TEST_F(GameServicesBootTest, TemplatesInstantiate) {
    GameObject* fade = AssetSystem::Current().InstantiateAsync(GameServicesAssets::FadeKey).WaitForCompletion();
    ASSERT_TRUE(fade);
    ASSERT_TRUE(fade->GetComponent<FadeController>());
    // A new fade starts fully opaque, so it covers the screen until FadeOut runs.
    EXPECT_EQ(fade->GetComponent<FadeController>()->CurrentAlpha(), 1.0f);
    GameObject* loading =
        AssetSystem::Current().InstantiateAsync(GameServicesAssets::LoadingScreenKey).WaitForCompletion();
    ASSERT_TRUE(loading);
    EXPECT_TRUE(loading->GetComponent<LoadingScreenView>());
    // The loading screen comes out of its template inactive and stays hidden until Show is called.
    EXPECT_FALSE(loading->ActiveSelf());
}

}  // namespace
