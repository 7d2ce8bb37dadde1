#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/json/Json.h"
#include "framework/core/PlayerConsent.h"
#include "framework/core/PrefsStore.h"
#include "framework/core/ProjectSettings.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace Testing {

// An engine fixture with its own assets and data folders, the asset system rooted at the assets folder and the
// framework's statics reset.
class FrameworkFixture : public EngineFixture {
protected:
    FrameworkFixture() {
        Engine::Application::SetAssetsPath(assets.String());
        Engine::Application::SetPersistentDataPath(data.String());
        Engine::AssetSystem::Current().Catalog().SetRoot(assets.Path());
        WriteAsset("settings/Prefs.json", R"({"passphrase": "test passphrase"})");
        BrelFramework::Fw::ProjectSettings::ResetInstance();
        BrelFramework::Fw::PrefsStore::Reset();
        // As after an earlier run's agreement; the tests of the agreement itself take it back.
        BrelFramework::Fw::PlayerConsent::Current().SetGranted(true);
    }
    ~FrameworkFixture() override {
        BrelFramework::Fw::ProjectSettings::ResetInstance();
        BrelFramework::Fw::PrefsStore::Reset();
    }

    void WriteAsset(const std::string& relativePath, const std::string& text) {
        const auto path = assets.Path() / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // settings/ProjectSettings.json with these managers, splash and start-up scenes, placeholder SDK keys and
    // ad units, and any further members of `extra`.
    void WriteProjectSettings(const std::vector<std::string>& managers, const std::string& splash = "",
                              const std::string& startup = "", const Engine::Json& extra = Engine::Json::object()) {
        Engine::Json doc;
        doc["splashScene"] = splash;
        doc["startupScene"] = startup;
        doc["adjustAppToken"] = "test-app-token";
        doc["maxSdkKey"] = "test-sdk-key";
        doc["maxSdkBannerAdUnitIdAndroid"] = "test-banner";
        doc["maxSdkMRecAdUnitIdAndroid"] = "test-mrec";
        doc["maxSdkInterstitialAdUnitIdAndroid"] = "test-interstitial";
        doc["maxSdkRewardAdUnitIdAndroid"] = "test-rewarded";
        doc["managerSettings"]["_managers"] = managers;
        for (const auto& [key, value] : extra.items()) doc[key] = value;
        WriteAsset("settings/ProjectSettings.json", Engine::DumpJson(doc, 2));
    }
    Engine::AssetCatalog& Catalog() { return Engine::AssetSystem::Current().Catalog(); }

    TempFolder assets;
    TempFolder data;
};

}  // namespace Testing
