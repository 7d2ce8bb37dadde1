#include <gtest/gtest.h>

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "framework/core/Context.h"
#include "framework/core/ProjectSettings.h"
#include "framework/core/SceneManager.h"
#include "framework/services/FrameworkAssets.h"
#include "support/FrameworkFixture.h"

using namespace BrelFramework::Fw;
using namespace Engine;

namespace {

class SceneManagerTest : public Testing::FrameworkFixture {
protected:
    SceneManagerTest() {
        FrameworkAssets::Register(Catalog());
        for (const char* name : {"A", "B", "Overlay"})
            Catalog().AddScene(name, [name](Scene& scene) {
                scene.SetEnvironment(EnvironmentOf(name));
                GameObject::Create(std::string(name) + "Root");
            });
        WriteProjectSettings({FrameworkAssets::SceneManagerKey, FrameworkAssets::MediationManagerKey});
        Scene* boot = AssetSystem::Current().LoadSceneAsync(FrameworkAssets::BootScene, true).WaitForCompletion();
        AssetSystem::Current().MarkPersistent(boot);
        scenes = Context::Instance()->GetSceneManager();
        scenes->AddSceneEventListener([this](const std::string& name, SceneEventKind kind) {
            static const char* kinds[] = {"AddBefore", "AddAfter", "RemoveBefore", "RemoveAfter"};
            events.push_back(name + ":" + kinds[static_cast<int>(kind)] + (Loaded(name) ? "+" : "-"));
        });
    }

    bool Loaded(const std::string& name) { return runtime->GetSceneByName(name) != nullptr; }
    // Each scene its own background.
    static SceneEnvironment EnvironmentOf(const std::string& name) {
        SceneEnvironment e;
        e.backgroundColor = Color::FromHex(name == "A" ? 0x102030 : name == "B" ? 0x405060 : 0x708090);
        e.ambientColor = Color::FromHex(name == "A" ? 0x111111 : 0x222222);
        return e;
    }

    template <class T>
    T Run(Task<T> task) {
        task.Start();
        host->RunUntil([&] { return task.IsCompleted(); }, 100);
        return task.GetResult();
    }

    SceneManager* scenes = nullptr;
    std::vector<std::string> events;
};

TEST_F(SceneManagerTest, EventsComeAroundTheLoadAndUnload) {
    EXPECT_TRUE(Run(scenes->AddScene("Overlay", false)));
    EXPECT_TRUE(Run(scenes->RemoveScene("Overlay")));
    EXPECT_EQ(events, (std::vector<std::string>{"Overlay:AddBefore-", "Overlay:AddAfter+", "Overlay:RemoveBefore+",
                                                "Overlay:RemoveAfter-"}));
    EXPECT_TRUE(Run(scenes->RemoveScene("Unknown"))) << "an unknown name is nothing to do";
    EXPECT_FALSE(Run(scenes->RemoveScene("  ")));
    EXPECT_FALSE(Run(scenes->AddScene("", false)));
}

TEST_F(SceneManagerTest, LoadSceneReplacesOthersAndRefusesALoadedOne) {
    EXPECT_TRUE(Run(scenes->LoadScene("A")));
    EXPECT_EQ(runtime->ActiveScene()->Name(), "A");
    EXPECT_TRUE(Run(scenes->AddScene("Overlay", false)));
    EXPECT_FALSE(Run(scenes->LoadScene("A"))) << "already loaded: kept, the others go";
    EXPECT_TRUE(Loaded("A"));
    EXPECT_FALSE(Loaded("Overlay"));
    EXPECT_TRUE(Run(scenes->LoadScene("B")));
    EXPECT_FALSE(Loaded("A"));
    EXPECT_TRUE(Run(scenes->ReloadScene("B")));
    EXPECT_TRUE(Loaded("B"));
    EXPECT_NE(runtime->GetSceneByName(FrameworkAssets::BootScene), nullptr) << "the boot scene stays";
}

// A reload of an overlay takes it away first (so the add is not refused as a duplicate), then adds a new copy,
// active when asked; a name that cannot be removed adds nothing.
TEST_F(SceneManagerTest, ReloadAddSceneRemovesThenAddsAFreshCopy) {
    EXPECT_TRUE(Run(scenes->LoadScene("A")));
    EXPECT_TRUE(Run(scenes->AddScene("Overlay", false)));
    const Scene* before = runtime->GetSceneByName("Overlay");
    events.clear();
    EXPECT_TRUE(Run(scenes->ReloadAddScene("Overlay", true)));
    EXPECT_EQ(events, (std::vector<std::string>{"Overlay:RemoveBefore+", "Overlay:RemoveAfter-", "Overlay:AddBefore-",
                                                "Overlay:AddAfter+"}));
    const Scene* after = runtime->GetSceneByName("Overlay");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before) << "a new copy";
    EXPECT_EQ(runtime->ActiveScene(), after);
    EXPECT_TRUE(Loaded("A")) << "the other scenes stay";

    EXPECT_TRUE(Run(scenes->ReloadAddScene("B", false))) << "not loaded: nothing to remove, then added";
    EXPECT_TRUE(Loaded("B"));
    EXPECT_EQ(runtime->ActiveScene(), after);
    events.clear();
    EXPECT_FALSE(Run(scenes->ReloadAddScene(" ", true)));
    EXPECT_TRUE(events.empty());
}

// With the project's switch on, a load takes the new scene's environment once it is the active one.
TEST_F(SceneManagerTest, LoadSceneUpdatesTheEnvironmentOnlyWhenSwitchedOn) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        WriteProjectSettings({FrameworkAssets::SceneManagerKey, FrameworkAssets::MediationManagerKey}, "", "",
                             Json{{"autoUpdateEnvironment", on}});
        ProjectSettings::ResetInstance();
        const int updates = scenes->EnvironmentUpdates();
        EXPECT_TRUE(Run(scenes->LoadScene(on ? "A" : "B")));
        Frames(2);
        EXPECT_EQ(scenes->EnvironmentUpdates(), updates + (on ? 1 : 0));
        EXPECT_EQ(RenderSettings::Current().Environment(), on ? EnvironmentOf("A") : SceneEnvironment{});
    }
}

TEST_F(SceneManagerTest, DummyCameraCoversTheGapsBetweenScenes) {
    Camera* dummy = scenes->DummyCamera();
    ASSERT_NE(dummy, nullptr);
    EXPECT_TRUE(Run(scenes->LoadScene("A")));
    EXPECT_FALSE(dummy->GetGameObject()->ActiveSelf());
    bool activeWhenUnloadStarts = false;
    scenes->AddSceneEventListener([&](const std::string&, SceneEventKind kind) {
        if (kind == SceneEventKind::RemoveBefore) activeWhenUnloadStarts = dummy->GetGameObject()->ActiveSelf();
    });
    EXPECT_TRUE(Run(scenes->RemoveScene("A")));
    EXPECT_TRUE(activeWhenUnloadStarts);
}

TEST_F(SceneManagerTest, UnknownSceneFailsTheTask) {
    Task<bool> t = scenes->AddScene("Nowhere", true);
    t.Start();
    Frames(3);
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.Status(), TaskStatus::Faulted);
    try {
        t.GetResult();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Nowhere"), std::string::npos);
    }
}

TEST_F(SceneManagerTest, WaitActiveFollowsTheActiveScene) {
    EXPECT_TRUE(Run(scenes->AddScene("Overlay", false)));
    GameObject* inOverlay = runtime->GetSceneByName("Overlay")->GetRootGameObjects().front();
    Task<void> wait = scenes->waitActive(inOverlay);
    wait.Start();
    Frames(2);
    EXPECT_FALSE(wait.IsCompleted());
    runtime->SetActiveScene(runtime->GetSceneByName("Overlay"));
    Frames(1);
    EXPECT_TRUE(wait.IsCompleted());
}

}  // namespace
