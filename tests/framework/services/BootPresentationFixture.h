/*
 * Gives boot tests a world to start in: the framework's scenes, a tiny scene to arrive at, and a
 * links file written for the test. A test may first call StoredAgreement to act as a returning
 * player, then Boot to load the boot scene, then Tap to press what is on screen. OnDisk afterwards
 * shows what was really saved.
 */
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/prefs/EncryptedPrefs.h"
#include "engine/text/Localization.h"
#include "engine/ui/PointerInput.h"
#include "framework/core/Context.h"
#include "framework/core/PrefsKeys.h"
#include "framework/core/PrefsStore.h"
#include "framework/services/BootPresentationAssets.h"
#include "framework/services/FrameworkAssets.h"
#include "support/FrameworkFixture.h"

namespace Testing {

// The framework's scenes over the shipped texts, with a test "Startup" scene and the links settings.
class BootPresentationFixture : public FrameworkFixture {
protected:
    static constexpr const char* Startup = "Startup";
    // The {0} is written to the settings file as it stands, as a place for a later value.
    static constexpr const char* SupportFormat = "https://help.test/contact?app={0}&from=settings";
    static constexpr const char* PolicyUrl = "https://policy.test/full";

    BootPresentationFixture() {
        if (const char* shipped = std::getenv("VESSIN_ASSETS")) Engine::Localization::Current().SetAssetsRoot(shipped);
        Engine::Screen::SetResolution(1080, 1920);
        BrelFramework::Fw::FrameworkAssets::Register(Catalog());
        // The scene holds a single named object, so a test can find out whether it was reached.
        Catalog().AddScene(Startup, [](Engine::Scene&) { Engine::GameObject::Create("StartupThing"); });
        // The addresses are joined into the JSON without escaping, so they must not contain quotes
        // or backslashes.
        WriteAsset("settings/FrameworkLinks.json", std::string(R"({"supportUrlFormat": ")") + SupportFormat +
                                                       R"(", "privacyPolicyUrl": ")" + PolicyUrl + R"("})");
    }

    static std::vector<std::string> Managers() {
        using F = BrelFramework::Fw::FrameworkAssets;
        return {F::SceneManagerKey, F::AudioManagerKey, F::PerformanceMonitorKey, F::FirebaseAppKey,
                F::MediationManagerKey};
    }
    // Waits for the boot scene and marks it persistent before handing back the context. It runs no
    // frames itself, so anything that needs one is up to the test.
    BrelFramework::Fw::Context* Boot() {
        Engine::AssetSystem& assets = Engine::AssetSystem::Current();
        Engine::Scene* boot =
            assets.LoadSceneAsync(BrelFramework::Fw::FrameworkAssets::BootScene, true).WaitForCompletion();
        assets.MarkPersistent(boot);
        return BrelFramework::Fw::Context::Instance();
    }
    static bool Loaded(const char* scene) { return Engine::Runtime::Current().GetSceneByName(scene) != nullptr; }

    // What an earlier run left in the store file.
    void StoredAgreement() {
        BrelFramework::Fw::PrefsStore::Init();
        BrelFramework::Fw::PrefsStore::SetBool(BrelFramework::Fw::PrefsKeys::PrivacyPolicyAgreed, true);
        ASSERT_TRUE(BrelFramework::Fw::PrefsStore::Save());
        BrelFramework::Fw::PrefsStore::Reset();
    }
    // The store's file as the next run would read it, whatever this run holds in memory.
    std::unique_ptr<Engine::EncryptedPrefs> OnDisk() {
        auto store = std::make_unique<Engine::EncryptedPrefs>();
        store->Open(data.Path(), BrelFramework::Fw::PrefsStore::FileName, "test passphrase");
        return store;
    }

    // A tap at the centre of an object of an overlay canvas (its world point is its screen point).
    void TapAt(Engine::Vector3 world) {
        const Engine::Vector2 p{world.x, world.y};
        Engine::PointerInput::Inject(Engine::PointerAction::Down, 0, p);
        Engine::PointerInput::Inject(Engine::PointerAction::Up, 0, p);
        Frames(1);
    }
    void Tap(const char* objectName) {
        Engine::GameObject* go = Engine::GameObject::Find(objectName);
        // A missing object ends only this helper; the calling test goes on.
        ASSERT_NE(go, nullptr) << objectName;
        TapAt(go->GetTransform()->Position());
    }
};

}  // namespace Testing
