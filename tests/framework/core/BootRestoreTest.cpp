/*
 * These tests check what a boot brings back from the preferences of an earlier run, and that the
 * shipped project settings can build the framework's managers. A test first writes preferences and
 * a settings file, then loads the boot scene and inspects the context that this publishes. The
 * order matters, because the boot takes its manager list and stored values from what was written
 * before it. A boot that fails publishes no context and leaves its reason in the context's boot
 * error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Scene.h"
#include "engine/sdk/LocalPlatformBridge.h"
#include "engine/sdk/SdkRegistry.h"
#include "framework/core/Context.h"
#include "framework/core/PlatformService.h"
#include "framework/core/PrefsKeys.h"
#include "framework/core/PrefsStore.h"
#include "framework/core/SceneManager.h"
#include "framework/core/SimpleAudioManager.h"
#include "framework/services/FirebaseApp.h"
#include "framework/services/FrameworkAssets.h"
#include "framework/services/MediationManager.h"
#include "framework/services/PerformanceMonitor.h"
#include "support/FrameworkFixture.h"

using namespace BrelFramework::Fw;
using namespace Engine;

namespace {

class BootRestoreTest : public Testing::FrameworkFixture {
protected:
    BootRestoreTest() {
        FrameworkAssets::Register(Catalog());
        // The registry takes ownership of the bridge, so the raw pointer has to be taken before
        // the move. It serves only for looking at the bridge afterwards.
        auto bridge = std::make_unique<Sdk::LocalPlatformBridge>();
        platform = bridge.get();
        Sdk::SdkRegistry::Get().Install(std::move(bridge));
    }

    std::vector<std::string> Managers() {
        return {FrameworkAssets::SceneManagerKey, FrameworkAssets::AudioManagerKey,
                FrameworkAssets::PerformanceMonitorKey, FrameworkAssets::FirebaseAppKey,
                FrameworkAssets::MediationManagerKey};
    }
    // What an earlier run left in the store.
    void Stored(bool haptics, float volume) {
        // Reset comes after Save, so the boot has to open the store again and finds these values
        // by way of what was saved. A failed ASSERT_TRUE leaves only this helper, not the test
        // that called it, though the test is still marked as failed.
        PrefsStore::Init();
        PrefsStore::SetBool(PrefsKeys::HapticsEnabled, haptics);
        PrefsStore::SetFloat(PrefsKeys::MasterVolume, volume);
        ASSERT_TRUE(PrefsStore::Save());
        PrefsStore::Reset();
    }
    Context* Boot() {
        // Waiting for the load makes the boot run before the context is read. The result is null
        // when the boot failed, so callers check it before they use it.
        Scene* boot = AssetSystem::Current().LoadSceneAsync(FrameworkAssets::BootScene, true).WaitForCompletion();
        AssetSystem::Current().MarkPersistent(boot);
        return Context::Instance();
    }
    static float MixerDecibels(const SimpleAudioManager* audio) {
        // The start value is far from every level the tests expect, so a parameter the mixer does
        // not know cannot pass for a real reading.
        float db = 12345.0f;
        audio->Mixer()->GetFloat(AudioManagerBase::MasterVolumeParameter, db);
        return db;
    }

    Sdk::LocalPlatformBridge* platform = nullptr;
};

TEST_F(BootRestoreTest, StoredHapticsAndVolumeAreRestoredBeforePublication) {
    Stored(false, 0.5f);
    WriteProjectSettings(Managers());
    Context* context = Boot();
    ASSERT_NE(context, nullptr) << Context::BootError();
    EXPECT_FALSE(PlatformService::Haptics().Enabled());
    EXPECT_FALSE(platform->HapticsEnabled());
    SimpleAudioManager* audio = context->GetAudioManager();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(context->GetManager<AudioManagerBase>(), audio);
    EXPECT_FLOAT_EQ(audio->MasterVolume(), 0.5f);
    // The mixer holds the volume in decibels, 20 * log10(volume): 0.5 gives about -6.0206, and the
    // default of 1.0 in the next test gives 0.
    EXPECT_NEAR(MixerDecibels(audio), -6.0206f, 1e-3);
}

TEST_F(BootRestoreTest, WithoutStoredValuesTheDefaultsStay) {
    WriteProjectSettings(Managers());
    Context* context = Boot();
    ASSERT_NE(context, nullptr) << Context::BootError();
    EXPECT_TRUE(PlatformService::Haptics().Enabled());
    EXPECT_FLOAT_EQ(context->GetAudioManager()->MasterVolume(), 1.0f);
    EXPECT_FLOAT_EQ(MixerDecibels(context->GetAudioManager()), 0.0f);
}

TEST_F(BootRestoreTest, AStoredVolumeWithoutAnAudioManagerEndsTheBoot) {
    Stored(true, 0.5f);
    // The stored volume of 0.5 has no audio manager in this list to take it, and the boot counts
    // that as a failure instead of dropping the value.
    WriteProjectSettings({FrameworkAssets::SceneManagerKey, FrameworkAssets::MediationManagerKey});
    EXPECT_EQ(Boot(), nullptr);
    EXPECT_NE(Context::BootError().find("audio manager"), std::string::npos) << Context::BootError();
}

TEST_F(BootRestoreTest, TheShippedSettingsBuildEveryFrameworkManager) {
    const char* shipped = std::getenv("VESSIN_ASSETS");
    ASSERT_NE(shipped, nullptr);
    std::ifstream in(std::filesystem::path(shipped) / "settings/ProjectSettings.json");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    // The game's own managers are not the framework's to build: keep the framework's, in their order.
    Engine::Json settings;
    ASSERT_TRUE(Engine::ParseJson(text.str(), settings));
    // This is a reference into the parsed settings, so assigning to it below replaces the array in
    // place and the rest of the shipped file is written out unchanged.
    auto& list = settings["managerSettings"]["_managers"];
    Engine::Json frameworkOnly = Engine::Json::array();
    for (const auto& key : list)
        if (Catalog().Find(key.get<std::string>())) frameworkOnly.push_back(key);
    list = frameworkOnly;
    WriteAsset("settings/ProjectSettings.json", Engine::DumpJson(settings));

    Context* context = Boot();
    ASSERT_NE(context, nullptr) << Context::BootError();
    EXPECT_NE(context->GetSceneManager(), nullptr);
    EXPECT_NE(context->GetAudioManager(), nullptr);
    EXPECT_NE(context->GetPerformanceMonitor(), nullptr);
    EXPECT_NE(context->GetManager<FirebaseApp>(), nullptr);
    EXPECT_NE(context->GetMediationManager(), nullptr);
    const auto& managers = ProjectSettings::Instance()->managerSettings.managers();
    // Gives the position of a key in the list, so the comparison below is about build order: an
    // earlier iterator means a manager that is built earlier.
    const auto at = [&](const char* key) { return std::find(managers.begin(), managers.end(), key); };
    EXPECT_LT(at(FrameworkAssets::FirebaseAppKey), at(FrameworkAssets::MediationManagerKey))
        << "the mediation manager takes the analytics manager when it is initialised";
}

}  // namespace
