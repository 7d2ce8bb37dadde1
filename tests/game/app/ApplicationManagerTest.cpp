/*
 * Boots the game's application manager from stored project settings and follows it through
 * start-up, scene changes, a failed data load, the ads set-up and play-time counting. Anything
 * that the start-up reads, such as settings, SDKs, saved data and asset files, has to be prepared
 * before Boot(), since loading begins there. Start-up goes on over later frames, so the tests run
 * frames until a condition holds and give each wait a frame limit. Tasks returned by the manager
 * are driven to their end by Finish().
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/di/LifetimeScope.h"
#include "engine/sdk/LocalAdsSdk.h"
#include "engine/sdk/SdkRegistry.h"
#include "engine/ui/Button.h"
#include "framework/core/Context.h"
#include "framework/core/SceneManager.h"
#include "framework/services/FrameworkAssets.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameAppAssets.h"
#include "game/app/SaveDataService.h"
#include "game/app/StartupSceneView.h"
#include "game/services/FadeController.h"
#include "game/services/GameServicesAssets.h"
#include "game/services/GameTimeScale.h"
#include "game/services/LoadingScreenView.h"
#include "support/GameFixture.h"

using namespace BrelFramework::Fw;

namespace {

class ApplicationManagerTest : public Testing::GameFixture {
protected:
    ApplicationManagerTest() {
        FrameworkAssets::Register(Catalog());
        // A scene with a plain object and nothing that reacts to arriving, so the mask stays up
        // after it loads.
        Catalog().AddScene("Arena", [](Engine::Scene&) { Engine::GameObject::Create("ArenaRoot"); });
    }

    // The default list is the smallest used here; a test that needs further managers passes its
    // own.
    void Boot(std::vector<std::string> managers = {FrameworkAssets::SceneManagerKey,
                                                   FrameworkAssets::MediationManagerKey,
                                                   GameAppAssets::ApplicationManagerKey}) {
        WriteProjectSettings(managers);
        Engine::Scene* boot =
            Engine::AssetSystem::Current().LoadSceneAsync(FrameworkAssets::BootScene, true).WaitForCompletion();
        Engine::AssetSystem::Current().MarkPersistent(boot);
        // A fatal check in a helper ends only the helper. After a failed boot the calling test
        // still goes on.
        ASSERT_NE(Context::Instance(), nullptr) << Context::BootError();
    }

    // Starts a task and runs frames until it completes. The result is fetched only after
    // completion, so a task that hangs is reported as a failure after maxFrames.
    template <class T>
    void Finish(Engine::Task<T>& task, int maxFrames = 300) {
        task.Start();
        host->RunUntil([&] { return task.IsCompleted(); }, maxFrames);
        ASSERT_TRUE(task.IsCompleted());
        task.GetResult();
    }
};

TEST_F(ApplicationManagerTest, InstanceAnswersBeforeTheStartUpCompletes) {
    Boot();
    ApplicationManager* app = ApplicationManager::Instance();
    ASSERT_NE(app, nullptr);
    // The instance exists as soon as Boot() returns, so callers must not take it as a sign that
    // the data is ready.
    EXPECT_FALSE(ApplicationManager::IsInitialized()) << "the master data loads frames later";
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
    ASSERT_TRUE(host->RunUntil([] { return ApplicationManager::IsInitialized(); }, 60));
    ASSERT_NE(app->MasterManager(), nullptr);
    EXPECT_NE(app->MasterManager()->CardMaster(), nullptr);
}

TEST_F(ApplicationManagerTest, LoadingTheCurrentSceneLoadsItAfresh) {
    Boot();
    ASSERT_TRUE(host->RunUntil([] { return ApplicationManager::IsInitialized(); }, 60));
    ApplicationManager* app = ApplicationManager::Instance();
    Engine::Task<void> first = app->LoadScene("Arena");
    Finish(first);
    Engine::GameObject* before = runtime->GetSceneByName("Arena")->GetRootGameObjects().front();
    // A raw pointer could not tell that its object was destroyed; the Ref turns false when that
    // happens.
    Engine::Ref<Engine::GameObject> beforeRef = before;
    EXPECT_TRUE(app->_processingMask->ActiveSelf()) << "the arriving scene lifts the mask";
    Engine::Task<void> again = app->LoadScene("Arena");
    Finish(again);
    // The scene is loaded again under the same name, so the name alone would not show that its
    // objects are new.
    ASSERT_NE(runtime->GetSceneByName("Arena"), nullptr);
    EXPECT_FALSE(beforeRef) << "the old scene's objects are gone";

    // Without an arrival component in the scene, the test makes the arrival call itself and then
    // lowers the mask and the loading screen by hand.
    Engine::Task<void> arrived = app->LoadedScene();
    Finish(arrived);
    app->SetProcessingMask(false);
    app->SetLoadingScreen(false);
    EXPECT_FALSE(app->_processingMask->ActiveSelf());
    EXPECT_FLOAT_EQ(app->_fadeController->CurrentAlpha(), 0.0f);
}

TEST_F(ApplicationManagerTest, AnArrivingSceneLiftsTheFadeAndTheMask) {
    Boot();
    ASSERT_TRUE(host->RunUntil([] { return ApplicationManager::IsInitialized(); }, 60));
    ApplicationManager* app = ApplicationManager::Instance();
    app->SetLoadingScreen(true);
    // This scene does hold a component that reacts to arriving, so no call from the test lifts
    // anything.
    Catalog().AddScene("Arrival", [](Engine::Scene&) {
        Engine::GameObject::Create("SceneArrival")->AddComponent<StartupSceneView>();
    });
    Engine::Task<void> load = app->LoadScene("Arrival");
    Finish(load);
    // The fade takes some frames after the load has ended, so the mask is waited for.
    ASSERT_TRUE(host->RunUntil([app] { return !app->_processingMask->ActiveSelf(); }, 120));
    EXPECT_FLOAT_EQ(app->_fadeController->CurrentAlpha(), 0.0f);
    EXPECT_FALSE(app->_loadingScreenView->GetGameObject()->ActiveSelf());
}

TEST_F(ApplicationManagerTest, MissingMaskAndLoadingScreenAreIgnored) {
    Boot();
    ApplicationManager* app = ApplicationManager::Instance();
    // Both references are cleared after the boot, and the calls below must then pass without
    // logging an error.
    app->_processingMask = nullptr;
    app->_loadingScreenView = nullptr;
    app->SetProcessingMask(true);
    app->SetLoadingScreen(true);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(ApplicationManagerTest, AFailedMasterLoadLeavesTheGameUninitialised) {
    // Removed before the boot, so the first load of the master data is the one that fails.
    std::filesystem::remove(assets.Path() / "master" / "CardMaster.json");
    Boot();
    Frames(30);
    EXPECT_FALSE(ApplicationManager::IsInitialized());
    // The stored error names the file's data, which shows that this load caused the failure.
    EXPECT_NE(ApplicationManager::Instance()->StartupError().find("CardMaster"), std::string::npos);

    // The error screen offers a retry, which runs the start-up again once the data is back.
    Engine::GameObject* screen = Engine::GameObject::Find("ErrorScreen");
    ASSERT_NE(screen, nullptr);
    // The file has to be back before the button is pressed, as the retry reads it again.
    std::filesystem::copy_file(MasterFixtures::Dir() / "CardMaster.json", assets.Path() / "master" / "CardMaster.json");
    auto* retry = screen->GetTransform()->Find("Retry")->GetGameObject()->GetComponent<Engine::Button>();
    ASSERT_NE(retry, nullptr);
    retry->OnClick().Invoke();
    ASSERT_TRUE(host->RunUntil([] { return ApplicationManager::IsInitialized(); }, 60));
    // A successful retry also takes the error screen away.
    EXPECT_EQ(Engine::GameObject::Find("ErrorScreen"), nullptr);
}

TEST_F(ApplicationManagerTest, AdsAreConfiguredOnlyOnceTheAdsSdkAnswered) {
    Engine::Sdk::LocalAdsSettings settings;
    settings.InitDelay = {1, 3.0};  // the SDK takes three seconds to answer
    auto sdk = std::make_unique<Engine::Sdk::LocalAdsSdk>(settings);
    // Taken before the move below, which hands the SDK to the registry and leaves sdk null.
    Engine::Sdk::LocalAdsSdk* ads = sdk.get();
    Engine::Sdk::SdkRegistry::Get().Install(std::move(sdk));
    Boot({FrameworkAssets::SceneManagerKey, FrameworkAssets::FirebaseAppKey, FrameworkAssets::MediationManagerKey,
          GameAppAssets::ApplicationManagerKey});
    // Start-up must complete within 60 frames, well before the SDK's answer, so it does not wait
    // for the ads.
    ASSERT_TRUE(host->RunUntil([] { return ApplicationManager::IsInitialized(); }, 60));
    ApplicationManager* app = ApplicationManager::Instance();
    ASSERT_NE(ApplicationManager::AdsManager(), nullptr);
    ASSERT_NE(ApplicationManager::EventLogManager(), nullptr);
    ASSERT_NE(ApplicationManager::RemoteConfig(), nullptr);
    // Even a second later there is no answer, so no banner may have been requested.
    Frames(60);
    EXPECT_FALSE(app->IsAdsConfigured());
    EXPECT_EQ(ads->CallLog().Count("CreateBanner"), 0);
    ASSERT_TRUE(host->RunUntil([app] { return app->IsAdsConfigured(); }, 300));
    // The limit lies just under the three-second delay, to leave room for rounding to frames.
    EXPECT_GT(Engine::Time::RealtimeSinceStartup(), 2.9);
    EXPECT_GE(ads->CallLog().Count("CreateBanner"), 1);
    EXPECT_GE(ads->CallLog().Count("Load:REWARDED"), 1);
    EXPECT_GE(ads->CallLog().Count("Load:INTER"), 1);
}

TEST_F(ApplicationManagerTest, PlayTimeCountsFromTheStartUpOnRealTime) {
    BrelFramework::Fw::PrefsStore::Init();
    // The stored total is 100 seconds; it must be in the store before the boot that loads it.
    BrelFramework::Fw::PrefsStore::SetString(SaveData::SaveDataKey, R"({"_commonSaveData":{"_playTimeSecond":100}})");
    BrelFramework::Fw::PrefsStore::Save();
    Boot();
    auto resolver = Engine::LifetimeScope::ApplicationRoot()->Resolver();
    auto saveData = resolver->Resolve<SaveDataService>();
    ASSERT_TRUE(host->RunUntil([&] { return saveData->IsLoaded(); }, 120));
    auto common = saveData->GetCommonSaveData();
    Frames(1);
    EXPECT_EQ(common->PlayTimeSecond(), 100) << "the stored time is reported on the first counted frame";
    GameTimeScale::SetPaused(true);
    // 61 frames are just over one second, enough for a single step from 100 to 101.
    Frames(61);
    EXPECT_EQ(common->PlayTimeSecond(), 101) << "pause does not stop play time";
    // The pause is lifted again, so that it does not outlast this test.
    GameTimeScale::SetPaused(false);
}

}  // namespace
