/*
 * Starts the remote config service through the boot scene and checks which values it serves
 * before, after and without a successful fetch. Boot installs the analytics and remote config
 * SDKs, writes the list of managers and loads the scene. The start-up then goes on over frames: it
 * waits for the analytics check, fetches and activates. A test can therefore script a failure
 * right after Boot and then run until IsReady, which reports the end of the start-up and not its
 * success; IsInitialized tells the two apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Scene.h"
#include "engine/sdk/LocalAnalyticsSdk.h"
#include "engine/sdk/LocalRemoteConfigSdk.h"
#include "engine/sdk/SdkRegistry.h"
#include "framework/core/Context.h"
#include "framework/services/FrameworkAssets.h"
#include "framework/services/RemoteConfig.h"
#include "support/FrameworkFixture.h"

using namespace BrelFramework::Fw;
using namespace Engine;

namespace {

class RemoteConfigTest : public Testing::FrameworkFixture {
protected:
    RemoteConfigTest() { FrameworkAssets::Register(Catalog()); }

    // `status` is the outcome of the analytics check, and `managers` sets which services are built
    // and in what order. Both SDKs have to be installed before the scene load that builds the
    // managers. Returns null if no context came up.
    RemoteConfig* Boot(Sdk::DependencyStatus status = Sdk::DependencyStatus::Available,
                       std::vector<std::string> managers = {FrameworkAssets::FirebaseAppKey,
                                                            FrameworkAssets::RemoteConfigKey}) {
        Sdk::LocalAnalyticsSettings analyticsSettings;
        analyticsSettings.Status = status;
        analyticsSettings.CheckDelay = {2, 0.0};
        Sdk::SdkRegistry::Get().Install(std::make_unique<Sdk::LocalAnalyticsSdk>(analyticsSettings));
        Sdk::LocalRemoteConfigSettings settings;
        // These are the values a fetch brings. They cover a number, a flag, a text and an empty
        // text.
        settings.BuiltInValues = {{"interval", "120"}, {"flag", "true"}, {"tag", "remote"}, {"empty", ""}};
        settings.FetchDelay = {3, 0.0};
        auto sdk = std::make_unique<Sdk::LocalRemoteConfigSdk>(settings);
        service = sdk.get();
        Sdk::SdkRegistry::Get().Install(std::move(sdk));
        managers.push_back(FrameworkAssets::MediationManagerKey);  // the boot scene waits for it
        WriteProjectSettings(managers);
        Scene* boot = AssetSystem::Current().LoadSceneAsync(FrameworkAssets::BootScene, true).WaitForCompletion();
        AssetSystem::Current().MarkPersistent(boot);
        Context* context = Context::Instance();
        EXPECT_NE(context, nullptr) << Context::BootError();
        return context ? context->GetRemoteConfig() : nullptr;
    }

    // Asks for keys that the service does hold, so an empty answer means the values were not
    // activated and not that the key is unknown. The getters return empty optionals instead of
    // zeros or empty texts.
    static void ExpectEmpty(const RemoteConfig& config) {
        EXPECT_FALSE(config.IsValid());
        EXPECT_FALSE(config.HasKey("interval"));
        EXPECT_FALSE(config.GetLong("interval").has_value());
        EXPECT_FALSE(config.GetBool("flag").has_value());
        EXPECT_FALSE(config.GetDouble("interval").has_value());
        EXPECT_FALSE(config.GetString("tag").has_value());
        EXPECT_FALSE(config.GetByteArray("tag").has_value());
    }

    Sdk::LocalRemoteConfigSdk* service = nullptr;
};

// Walks through the whole life of the values: none before activation, the fetched ones after it,
// then a pushed update.
TEST_F(RemoteConfigTest, ServesTheFetchedValuesOnceActivatedAndNothingBefore) {
    RemoteConfig* config = Boot();
    ASSERT_NE(config, nullptr);
    EXPECT_FALSE(config->IsReady());
    ExpectEmpty(*config);
    EXPECT_EQ(config->GetErrorCode(), 0);
    EXPECT_EQ(config->GetErrorMessage(), "");

    ASSERT_TRUE(host->RunUntil([&] { return config->IsReady(); }, 30));
    EXPECT_TRUE(config->IsInitialized());
    EXPECT_EQ(service->CallLog().Methods(), (std::vector<std::string>{"Fetch", "Activate"}));
    EXPECT_EQ(service->CallLog().Last("Fetch")->Args, (std::vector<std::string>{"0"})) << "always asks the server";
    EXPECT_TRUE(config->HasKey("interval"));
    EXPECT_FALSE(config->HasKey("missing"));
    // Comparing the optional with a plain value also fails if the optional is empty.
    EXPECT_EQ(config->GetLong("interval"), 120);
    EXPECT_EQ(config->GetDouble("interval"), 120.0);
    EXPECT_EQ(config->GetBool("flag"), true);
    EXPECT_EQ(config->GetString("tag"), "remote");
    EXPECT_EQ(config->GetString("empty"), "") << "an empty text is a value";
    EXPECT_EQ(config->GetByteArray("tag"), (std::vector<std::uint8_t>{'r', 'e', 'm', 'o', 't', 'e'}));

    // A real-time update is activated at once; a second start-up fetches nothing more.
    service->PushUpdate({{"interval", "45"}});
    Frames(3);
    EXPECT_EQ(config->GetLong("interval"), 45);
    // The manager is already initialized, so this call must leave the count at the one fetch of
    // the first start-up.
    config->Initialize(Context::Instance());
    Frames(10);
    EXPECT_EQ(service->CallLog().Count("Fetch"), 1);
}

// A failed fetch still ends the start-up: ready, but not initialized, with the service's code and
// message kept for the caller.
TEST_F(RemoteConfigTest, AFailedFetchKeepsEverythingEmptyAndTellsTheError) {
    RemoteConfig* config = Boot();
    // The fetch waits for the analytics check, so this comes first.
    service->ScriptFetchFailure(Sdk::RemoteConfigErrorCode::FetchFailed, "server down");
    ASSERT_NE(config, nullptr);
    ASSERT_TRUE(host->RunUntil([&] { return config->IsReady(); }, 30));
    EXPECT_FALSE(config->IsInitialized());
    EXPECT_EQ(config->State(), RemoteConfigState::InitializeFailed);
    ExpectEmpty(*config);
    EXPECT_EQ(config->GetErrorCode(), Sdk::RemoteConfigErrorCode::FetchFailed);
    EXPECT_EQ(config->GetErrorMessage(), "server down");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "server down"));
    Frames(60);
    EXPECT_EQ(service->CallLog().Count("Fetch"), 1) << "no retry";
    // An explicit update does not bring the service back after a failed start-up, and the fetch
    // count stays at 1.
    config->UpdateRemoteConfigAsync();
    Frames(5);
    EXPECT_EQ(service->CallLog().Count("Fetch"), 1) << "nothing to update without values";
}

TEST_F(RemoteConfigTest, AnUnavailableAnalyticsServiceEndsTheStartUpWithoutValues) {
    RemoteConfig* config = Boot(Sdk::DependencyStatus::UnavailableMissing);
    ASSERT_NE(config, nullptr);
    ASSERT_TRUE(host->RunUntil([&] { return config->IsReady(); }, 30));
    EXPECT_FALSE(config->IsInitialized());
    ExpectEmpty(*config);
    // The failed analytics check ends the start-up before any fetch, so there is no fetch error to
    // report and the code stays 0.
    EXPECT_EQ(service->CallLog().Count("Fetch"), 0);
    EXPECT_EQ(config->GetErrorCode(), 0);
}

TEST_F(RemoteConfigTest, WithoutTheAnalyticsAppServiceTheStartUpFailsOnceTheContextIsUp) {
    // Leaves the analytics app service out of the list, so the lookup after publication finds
    // nothing and one frame is enough to fail.
    RemoteConfig* config = Boot(Sdk::DependencyStatus::Available, {FrameworkAssets::RemoteConfigKey});
    ASSERT_NE(config, nullptr);
    EXPECT_FALSE(config->IsReady()) << "it looks again once the context is published";
    Frames(1);
    EXPECT_EQ(config->State(), RemoteConfigState::InitializeFailed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "FirebaseApp"));
}

// The remote config comes first in the list here, so the analytics app service does not exist yet
// when it is initialized. The second lookup makes the order of the two irrelevant.
TEST_F(RemoteConfigTest, TheAnalyticsAppServiceLaterInTheListIsFoundAfterPublication) {
    RemoteConfig* config =
        Boot(Sdk::DependencyStatus::Available, {FrameworkAssets::RemoteConfigKey, FrameworkAssets::FirebaseAppKey});
    ASSERT_NE(config, nullptr);
    ASSERT_TRUE(host->RunUntil([&] { return config->IsReady(); }, 30));
    EXPECT_TRUE(config->IsInitialized());
}

TEST_F(RemoteConfigTest, UpdatesAfterDestructionAreNotHeard) {
    RemoteConfig* config = Boot();
    ASSERT_TRUE(host->RunUntil([&] { return config->IsReady(); }, 30));
    // The one listener is the manager's own subscription, which has to go away with its object.
    EXPECT_EQ(service->ConfigUpdated.Count(), 1u);
    Object::Destroy(config->GetGameObject());
    Frames(1);
    EXPECT_EQ(service->ConfigUpdated.Count(), 0u);
    service->PushUpdate({{"interval", "1"}});
    Frames(3);  // would reach a destroyed manager
    // The single activation is the one from the start-up; the update pushed after the destruction
    // adds none.
    EXPECT_EQ(service->CallLog().Count("Activate"), 1);
}

}  // namespace
