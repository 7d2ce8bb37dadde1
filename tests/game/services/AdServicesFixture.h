/*
 * Replaces the analytics and ads SDKs in the shared registry with scriptable local ones, then lets
 * a test boot the framework's scene on top of them and read back what analytics was sent. The
 * constructor installs those two; Boot installs the remote configuration SDK, because its values
 * come from the test, and must do so before the boot scene loads. Boot then steps frames until the
 * configuration is ready, since answers arrive a frame later. Sent, KeysOf and ValueOf turn
 * recorded events into name and value pairs that assertions can compare.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Scene.h"
#include "engine/sdk/HeadlessAdPresenter.h"
#include "engine/sdk/LocalAdsSdk.h"
#include "engine/sdk/LocalAnalyticsSdk.h"
#include "engine/sdk/LocalRemoteConfigSdk.h"
#include "engine/sdk/SdkRegistry.h"
#include "framework/core/Context.h"
#include "framework/services/FrameworkAssets.h"
#include "framework/services/MediationManager.h"
#include "framework/services/RemoteConfig.h"
#include "game/services/ApplicationServices.h"
#include "support/AdsTestSupport.h"
#include "support/FrameworkFixture.h"

namespace Testing {

using Parameters = std::vector<std::pair<std::string, std::string>>;

// The framework's analytics, mediation and remote configuration booted over local SDKs that answer a frame
// later, for the game's ad and analytics services.
class AdServicesFixture : public FrameworkFixture {
protected:
    // The ads and analytics stand-ins are in place from the start, so tests can script them before the boot.
    AdServicesFixture() {
        BrelFramework::Fw::FrameworkAssets::Register(Catalog());
        Engine::Sdk::LocalAnalyticsSettings analyticsSettings;
        analyticsSettings.CheckDelay = {1, 0.0};
        auto analyticsSdk = std::make_unique<Engine::Sdk::LocalAnalyticsSdk>(analyticsSettings);
        // Taken before the move, which hands ownership to the registry and leaves the local
        // unique_ptr empty.
        analytics = analyticsSdk.get();
        Engine::Sdk::SdkRegistry::Get().Install(std::move(analyticsSdk));
        auto adsSdk = std::make_unique<Engine::Sdk::LocalAdsSdk>(QuickAds(1.0),
                                                                 std::make_shared<Engine::Sdk::HeadlessAdPresenter>());
        ads = adsSdk.get();
        Engine::Sdk::SdkRegistry::Get().Install(std::move(adsSdk));
    }
    // Drops the services a test has set, such as the event log and the ads manager, so that they
    // do not carry over into the next test.
    ~AdServicesFixture() override { ApplicationServices::Reset(); }

    // Boots with these remote ("server") values, none making the fetch fail, and once everything has answered
    // returns the mediation manager.
    BrelFramework::Fw::MediationManager* Boot(
        std::optional<std::map<std::string, std::string>> remoteValues = std::map<std::string, std::string>{}) {
        Engine::Sdk::LocalRemoteConfigSettings remoteSettings;
        // An empty map is still a fetch that succeeds, with no values; the failure path needs
        // nullopt.
        if (remoteValues) remoteSettings.BuiltInValues = *remoteValues;
        remoteSettings.FetchDelay = {1, 0.0};
        auto remoteSdk = std::make_unique<Engine::Sdk::LocalRemoteConfigSdk>(remoteSettings);
        // Scripted before the SDK is installed, so the failure is waiting when the boot fetches.
        if (!remoteValues) remoteSdk->ScriptFetchFailure(Engine::Sdk::RemoteConfigErrorCode::FetchFailed, "offline");
        Engine::Sdk::SdkRegistry::Get().Install(std::move(remoteSdk));

        using BrelFramework::Fw::FrameworkAssets;
        WriteProjectSettings(
            {FrameworkAssets::FirebaseAppKey, FrameworkAssets::MediationManagerKey, FrameworkAssets::RemoteConfigKey},
            "", "", Engine::Json{{"enabledLog", false}});
        Engine::Scene* boot =
            Engine::AssetSystem::Current().LoadSceneAsync(FrameworkAssets::BootScene, true).WaitForCompletion();
        Engine::AssetSystem::Current().MarkPersistent(boot);
        BrelFramework::Fw::Context* context = BrelFramework::Fw::Context::Instance();
        // EXPECT is used because the ASSERT macros need a function returning void; the null check
        // below therefore returns by hand.
        EXPECT_NE(context, nullptr) << BrelFramework::Fw::Context::BootError();
        if (!context) return nullptr;
        host->RunUntil([&] { return context->GetRemoteConfig()->IsReady(); }, 20);
        return context->GetMediationManager();
    }

    // The text parameters of the analytics events of that name, in order.
    std::vector<Parameters> Sent(const std::string& name) const {
        std::vector<Parameters> out;
        for (const auto& e : analytics->Events()) {
            if (e.Name != name) continue;
            Parameters p;
            // Numeric parameters are skipped, as std::get<std::string> would throw on them.
            // ValueOf thus reports a parameter sent as a number as missing, and a number found
            // there, such as "640", was sent as text.
            for (const auto& param : e.Parameters)
                if (!param.IsNumber()) p.emplace_back(param.Name, std::get<std::string>(param.Value));
            out.push_back(std::move(p));
        }
        return out;
    }
    static std::vector<std::string> KeysOf(const Parameters& p) {
        std::vector<std::string> keys;
        for (const auto& [k, v] : p) keys.push_back(k);
        return keys;
    }
    // The first match wins. An absent key gives a marker text, so a failed comparison shows it
    // plainly.
    static std::string ValueOf(const Parameters& p, const std::string& key) {
        for (const auto& [k, v] : p)
            if (k == key) return v;
        return "<missing>";
    }

    // Both pointers are non-owning and are valid only while the registry keeps these SDKs
    // installed.
    Engine::Sdk::LocalAnalyticsSdk* analytics = nullptr;
    Engine::Sdk::LocalAdsSdk* ads = nullptr;
};

}  // namespace Testing
