/*
 * Boots a small runtime and checks the components that tie objects to scenes: the splash video's
 * hand-over to the start-up scene, objects hidden or destroyed when their scene is not the active
 * one, a scene's environment coming back, and canvases sharing one camera and event system. A
 * scene here is a builder lambda in the catalog that runs when the scene is loaded, so each must
 * be registered before it is added. The components act while frames are stepped, so a test changes
 * the scenes, steps some frames and then looks at the result.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/VideoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/AutoInactive.h"
#include "framework/core/SceneManager.h"
#include "framework/services/BaseUISetting.h"
#include "framework/services/EnvLightReload.h"
#include "framework/services/SplashLogoScene.h"
#include "tests/framework/services/BootPresentationFixture.h"

using namespace BrelFramework::Fw;
using namespace Engine;

namespace {

class SceneUiTest : public Testing::BootPresentationFixture {
protected:
    // Both writes happen in the constructor so that they are in place before a test body calls
    // Boot().
    SceneUiTest() {
        StoredAgreement();
        WriteProjectSettings(Managers(), "", Startup);
    }
    SceneManager* Scenes() { return Context::Instance()->GetSceneManager(); }
    // Booted, with the start-up scene loaded (its load would remove scenes added before).
    void BootToStartup() {
        // The fatal assertions need a void function, and a failure here leaves just this helper,
        // not the test that called it.
        ASSERT_NE(Boot(), nullptr) << Context::BootError();
        ASSERT_TRUE(host->RunUntil([] { return Loaded(Startup); }, 10));
    }
    // Starts the task and steps the host until it completes or the limit of 10 runs out. The &&
    // keeps GetResult() from being read on an unfinished task, so a timeout returns false just as
    // a failed add does.
    bool Add(const std::string& scene) {
        Task<bool> add = Scenes()->AddScene(scene, false);
        add.Start();
        return host->RunUntil([&] { return add.IsCompleted(); }, 10) && add.GetResult();
    }
    static int CountNamed(const char* name) {
        int n = 0;
        // An object waiting to be destroyed can still be in the list, so it is left out; otherwise
        // a duplicate that is already on its way out would be counted.
        for (const auto& go : Runtime::Current().Objects())
            if (go->Name() == name && !go->IsDestroyPending()) ++n;
        return n;
    }
};

TEST_F(SceneUiTest, EveryLoopPointOfTheSplashVideoAsksForTheStartupScene) {
    int loopPoints = 0;
    // The builder runs during the load below, while loopPoints is still in scope, so capturing it
    // by reference is enough. The short looping clip makes the loop point come round again and
    // again.
    Catalog().AddScene("VideoSplash", [&](Scene&) {
        GameObject* go = GameObject::Create("Splash");
        auto* video = go->AddComponent<VideoPlayer>();
        video->SetClip(std::make_shared<VideoClip>(VideoClip{"Intro", 0.5}));
        video->SetLooping(true);
        video->AddLoopPointReachedHandler([&](VideoPlayer&) { ++loopPoints; });
        go->AddComponent<SplashLogoScene>()->_videoPlayer = video;
    });
    // Boots without waiting for the start-up scene: the listener below has to be in place before
    // that scene is added, or its AddAfter event would be missed and the count would stay 0.
    ASSERT_NE(Boot(), nullptr) << Context::BootError();
    // Loaded beside the scene manager's scenes, so that the start-up load does not take it away.
    AssetSystem::Current().LoadSceneAsync("VideoSplash", true).WaitForCompletion();
    int startupAdds = 0;
    Scenes()->AddSceneEventListener([&](const std::string& name, SceneEventKind kind) {
        if (name == Startup && kind == SceneEventKind::AddAfter) ++startupAdds;
    });
    // Two loop points are needed: the first can bring the start-up scene in, and the second
    // repeats the request. The two extra frames give that repeat time to show up as a second
    // AddAfter.
    ASSERT_TRUE(host->RunUntil([&] { return loopPoints == 2; }, 120));
    Frames(2);
    EXPECT_TRUE(Loaded(Startup));
    EXPECT_EQ(startupAdds, 1) << "the second request finds the scene loaded and keeps it";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SceneUiTest, AutoInactiveHidesItsObjectOnceItsSceneIsNotTheActiveOne) {
    // The scenes of the first round are not removed, so the second round uses names of its own.
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy);
        Scene* front = runtime->CreateScene(destroy ? "FrontB" : "FrontA");
        Scene* back = runtime->CreateScene(destroy ? "BackB" : "BackA");
        runtime->SetActiveScene(front);
        // A new object goes into the scene that is active at that moment. The active scene is
        // therefore switched to back just to create Hidden there, and then to front again before
        // any frame runs.
        GameObject* shown = GameObject::Create("Shown");
        shown->AddComponent<AutoInactive>()->_destroy = destroy;
        runtime->SetActiveScene(back);
        GameObject* hidden = GameObject::Create("Hidden");
        hidden->AddComponent<AutoInactive>()->_destroy = destroy;
        runtime->SetActiveScene(front);
        // With destroy set the object is gone after the frames and the raw pointer must not be
        // used. The Ref reads null instead, so it is asked first.
        Ref<GameObject> hiddenRef = hidden;
        Frames(2);
        EXPECT_TRUE(shown->ActiveSelf());
        if (destroy) {
            EXPECT_EQ(hiddenRef.Get(), nullptr);
        } else {
            ASSERT_NE(hiddenRef.Get(), nullptr);
            EXPECT_FALSE(hidden->ActiveSelf());
        }
    }
}

// Two additive scenes, each with its own environment and sky: each one's comes back once it is the active scene,
// and not before.
TEST_F(SceneUiTest, EnvLightReloadBringsItsScenesEnvironmentBackWhenItIsActive) {
    auto skyA = std::make_shared<Material>();
    auto skyB = std::make_shared<Material>();
    // Registers a scene whose ambient colour is the inverse of its background, for example
    // 0x112233 gives 0xEEDDCC, so the two cannot be mixed up unnoticed. The builder captures by
    // value because it runs at the later Add, after addLit has returned.
    auto addLit = [&](const char* name, uint32_t background, std::shared_ptr<Material> sky) {
        Catalog().AddScene(name, [background, sky](Scene& scene) {
            SceneEnvironment environment;
            environment.backgroundColor = Color::FromHex(background);
            environment.ambientColor = Color::FromHex(background ^ 0xFFFFFF);
            scene.SetEnvironment(environment);
            GameObject::Create("Light")->AddComponent<EnvLightReload>()->skyBoxMaterial = sky;
        });
    };
    addLit("LitA", 0x112233, skyA);
    addLit("LitB", 0x445566, skyB);
    BootToStartup();
    RenderSettings& settings = RenderSettings::Current();
    ASSERT_TRUE(Add("LitA"));
    ASSERT_TRUE(Add("LitB"));
    // The start-up scene is still the active one, and these frames give both components the chance
    // to act too early.
    Frames(3);
    EXPECT_EQ(settings.Skybox(), nullptr) << "neither is active yet";
    EXPECT_EQ(settings.BackgroundColor(), SceneEnvironment{}.backgroundColor);

    // LitB was added last but is activated first, and LitA follows, so both directions of the
    // switch are covered.
    runtime->SetActiveScene(runtime->GetSceneByName("LitB"));
    Frames(2);
    EXPECT_EQ(settings.BackgroundColor(), Color::FromHex(0x445566));
    EXPECT_EQ(settings.AmbientLight(), Color::FromHex(0x445566 ^ 0xFFFFFF));
    EXPECT_EQ(settings.Skybox(), skyB);
    runtime->SetActiveScene(runtime->GetSceneByName("LitA"));
    Frames(2);
    EXPECT_EQ(settings.BackgroundColor(), Color::FromHex(0x112233));
    EXPECT_EQ(settings.Skybox(), skyA);
    EXPECT_EQ(settings.EnvironmentUpdates(), 2) << "once each, not every frame";
}

TEST_F(SceneUiTest, SceneCanvasesShareOneEventSystemAndTheTaggedInterfaceCamera) {
    BootToStartup();
    // Created after the start-up load, which could otherwise take it away, and before the
    // overlays, whose canvases look for the tag.
    GameObject* uiCamera = GameObject::Create("UICamera");
    uiCamera->SetTag(BaseUISetting::UICameraTag);
    Camera* shared = uiCamera->AddComponent<Camera>();

    // A canvas with a camera of its own, one already on the shared camera, and one on no camera.
    Ref<GameObject> ownCamera;
    Catalog().AddScene("OverlayA", [&](Scene&) {
        GameObject* cam = GameObject::Create("OwnCamera");
        ownCamera = cam;
        GameObject* go = GameObject::CreateUI("CanvasA");
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetMode(Canvas::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(cam->AddComponent<Camera>());
        go->AddComponent<BaseUISetting>();
    });
    Catalog().AddScene("OverlayB", [&](Scene&) {
        GameObject* go = GameObject::CreateUI("CanvasB");
        go->AddComponent<Canvas>()->SetWorldCamera(shared);
        go->AddComponent<BaseUISetting>();
    });
    // No event system exists yet, so the single one counted below must have come with the added
    // scenes.
    EXPECT_EQ(EventSystem::Current(), nullptr);
    ASSERT_TRUE(Add("OverlayA"));
    ASSERT_TRUE(Add("OverlayB"));
    Frames(1);

    EXPECT_NE(EventSystem::Current(), nullptr);
    EXPECT_EQ(CountNamed(BaseUISetting::EventSystemName), 1) << "the second scene finds the first one's";
    EXPECT_EQ(ownCamera.Get(), nullptr) << "the canvas's own camera is gone";
    EXPECT_EQ(GameObject::Find("CanvasA")->GetComponent<Canvas>()->WorldCamera(), shared);
    EXPECT_EQ(GameObject::Find("CanvasB")->GetComponent<Canvas>()->WorldCamera(), shared);
    // CanvasB was already on the shared camera. Dropping a canvas's former camera must not destroy
    // this one.
    EXPECT_NE(uiCamera->GetComponent<Camera>(), nullptr);

    // RemoveSelfScene goes through the scene manager.
    GameObject::Find("CanvasB")->GetComponent<BaseUISetting>()->RemoveSelfScene();
    // The removal takes some frames, so the host is stepped until the scene is gone. OverlayA must
    // stay loaded: only the component's own scene is removed.
    EXPECT_TRUE(host->RunUntil([] { return !Loaded("OverlayB"); }, 10));
    EXPECT_FALSE(Scenes()->IsLoaded("OverlayB"));
    EXPECT_TRUE(Loaded("OverlayA"));
}

TEST_F(SceneUiTest, WithoutATaggedCameraACanvasKeepsItsOwn) {
    Ref<Camera> own;
    Catalog().AddScene("Overlay", [&](Scene&) {
        GameObject* go = GameObject::CreateUI("Canvas");
        own = GameObject::Create("OwnCamera")->AddComponent<Camera>();
        go->AddComponent<Canvas>()->SetWorldCamera(own.Get());
        go->AddComponent<BaseUISetting>();
    });
    BootToStartup();
    ASSERT_TRUE(Add("Overlay"));
    Frames(1);
    // Asserted before the comparison, because a destroyed camera could leave null on both sides
    // and the two would then compare equal.
    ASSERT_NE(own.Get(), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas")->GetComponent<Canvas>()->WorldCamera(), own.Get());
}

}  // namespace
