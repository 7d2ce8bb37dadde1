/*
 * Checks how the asset system makes instances from object templates and loads and unloads scenes.
 * Requests return a handle at once and the work happens in a later frame, unless WaitForCompletion
 * forces an instance or asset immediately. Each live instance holds a reference to its template;
 * destroying the instance gives it back, and a template without users is destroyed only by
 * UnloadUnusedAssetsAsync. The tests follow this through reference counts, the build counter and a
 * shared list of Awake, Start and OnDestroy events. Failures must name their key and leave neither
 * references nor scenes behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetException.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "tests/engine/assets/AssetFixture.h"

using namespace Engine;

namespace {

// Shared by all recorders because the engine creates and destroys them; it outlives a single test,
// so the fixture clears it first.
std::vector<std::string> g_sceneEvents;

class SceneRecorder : public Component {
public:
    std::string tag;
    void Awake() override { g_sceneEvents.push_back(tag + ".Awake"); }
    void Start() override { g_sceneEvents.push_back(tag + ".Start"); }
    void OnDestroy() override { g_sceneEvents.push_back(tag + ".OnDestroy"); }
};

// The tag is set after the component is added, so it relies on Awake coming later. That holds for
// templates, which don't wake themselves, and for scenes under construction, which wake after
// their builder is done. Instances carry a copy of the template's tag.
GameObject* WithRecorder(GameObject* go, std::string tag) {
    go->AddComponent<SceneRecorder>()->tag = std::move(tag);
    return go;
}

class AssetInstanceSceneTest : public Testing::AssetFixture {
protected:
    AssetInstanceSceneTest() {
        g_sceneEvents.clear();
        boot = runtime->CreateScene("Boot");
        // Keeps the boot scene loaded when a non-additive load removes the others.
        assets.MarkPersistent(boot);
        // Registering does not run the builder. It runs when the template is first needed, and
        // builds then shows whether later instances reuse the result.
        assets.Catalog().AddTemplate("Prefabs/Unit", [this] {
            ++builds;
            GameObject* root = GameObject::CreateTemplate("Unit");
            WithRecorder(root, "unit");
            GameObject::Create("Body", root->GetTransform());
            made = root;
            return root;
        });
        Write("master/Cards.json", R"({"name": "cards"})");
        assets.Catalog().AddData("Masters/Cards", "Table", "master/Cards.json");
    }

    // Hands over the events and empties the list, so each check sees only what happened since the
    // one before.
    std::vector<std::string> Take() {
        auto e = g_sceneEvents;
        g_sceneEvents.clear();
        return e;
    }

    Scene* boot = nullptr;
    int builds = 0;
    // Turns false when the template is destroyed, which is how the tests see an unload take
    // effect.
    Ref<GameObject> made;  // the last template the builder made
};

// ---- instances

TEST_F(AssetInstanceSceneTest, InstantiateWithWaitForCompletionGivesTheInstanceAtOnce) {
    GameObject* parent = GameObject::Create("Managers");
    parent->GetTransform()->SetPosition({5, 0, 0});
    InstanceHandle first = assets.InstantiateAsync("Prefabs/Unit", parent->GetTransform());
    GameObject* a = first.WaitForCompletion();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(a->GetTransform()->LocalPosition(), (Vector3{0, 0, 0})) << "local placement under the parent";
    EXPECT_EQ(a->GetTransform()->ChildCount(), 1);
    // One event, from the instance: the template itself never wakes, and Start has not come
    // because no frame has run.
    EXPECT_EQ(Take(), (std::vector<std::string>{"unit.Awake"})) << "the instance is live before the call returns";
    EXPECT_EQ(first.Result(), a);

    InstanceHandle second = assets.InstantiateAsync("Prefabs/Unit", parent->GetTransform());
    GameObject* b = second.WaitForCompletion();
    EXPECT_NE(a, b);
    EXPECT_EQ(builds, 1) << "instances share one loaded template";
    EXPECT_EQ(assets.ReferenceCount("Prefabs/Unit"), 2) << "each live instance holds the template";

    // Goes around the handle on purpose. The count drops from 2 to 1 once the frame has carried
    // out the destruction, and the handle then gives null.
    Object::Destroy(a);
    Frames(1);
    EXPECT_EQ(assets.ReferenceCount("Prefabs/Unit"), 1) << "an instance destroyed by other means lets go too";
    EXPECT_EQ(first.Result(), nullptr);
    assets.Release(first);  // its instance is gone already: nothing to do, no error
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    assets.Release(second);
    // Taken after the release but before the frame: the instance is still there until the frame
    // destroys it.
    Ref<GameObject> bRef = b;
    Frames(1);
    EXPECT_FALSE(bRef) << "releasing an instantiation destroys the instance";
    EXPECT_EQ(assets.ReferenceCount("Prefabs/Unit"), 0);

    EXPECT_TRUE(made) << "an unused template stays until unused assets are unloaded";
    // The count is 0 by now, and this is the step that destroys the template.
    Task<void> unload = assets.UnloadUnusedAssetsAsync().ToTask();
    Finish(unload);
    EXPECT_FALSE(made);
}

TEST_F(AssetInstanceSceneTest, InstantiateCompletesAFrameLaterIntoTheActiveScene) {
    InstanceHandle handle = assets.InstantiateAsync("Prefabs/Unit");
    EXPECT_FALSE(handle.IsDone());
    // Even the template isn't built yet; the request waits for a frame.
    EXPECT_EQ(builds, 0);
    Task<GameObject*> task = handle.ToTask();
    Finish(task);
    GameObject* instance = task.GetResult();
    ASSERT_TRUE(instance);
    // Without a parent the instance becomes a root of the active scene.
    EXPECT_EQ(instance->GetScene(), boot);
    EXPECT_EQ(instance->GetTransform()->Parent(), nullptr);

    GameObject* stranger = GameObject::Create("Stranger");
    // A false result must also leave the object alone, so no destruction may be pending on it.
    EXPECT_FALSE(assets.ReleaseInstance(stranger)) << "only the system's own instances are released";
    EXPECT_FALSE(stranger->IsDestroyPending());
    EXPECT_TRUE(assets.ReleaseInstance(instance));
    Frames(1);
    EXPECT_EQ(assets.ReferenceCount("Prefabs/Unit"), 0);
}

TEST_F(AssetInstanceSceneTest, AnInstantiationReleasedBeforeItRunsMakesNothing) {
    InstanceHandle handle = assets.InstantiateAsync("Prefabs/Unit");
    // Withdraws the request while it is still queued: it ends as Failed, with no object made and
    // no reference left.
    assets.Release(handle);
    Frames(1);
    EXPECT_EQ(handle.Status(), OperationStatus::Failed);
    EXPECT_EQ(boot->RootCount(), 0);
    EXPECT_EQ(assets.ReferenceCount("Prefabs/Unit"), 0);
}

TEST_F(AssetInstanceSceneTest, ATemplateHeldByCodeOutlivesItsHandle) {
    AssetHandle<GameObject> handle = assets.LoadAssetAsync<GameObject>("Prefabs/Unit");
    std::shared_ptr<GameObject> prefab = handle.WaitForCompletion();
    ASSERT_TRUE(prefab && prefab->IsTemplate());
    // Gives up the handle's reference, but the shared pointer still counts as a user, so the
    // unload below must pass the template over.
    assets.Release(handle);
    Task<void> unload = assets.UnloadUnusedAssetsAsync().ToTask();
    Finish(unload);
    ASSERT_TRUE(made) << "code still holds the template";
    EXPECT_TRUE(GameObject::Instantiate(prefab.get()));

    // Nobody uses the template now, yet it stays until the next unload, so dropping a pointer in
    // the middle of other work destroys nothing there.
    prefab.reset();
    EXPECT_TRUE(made) << "dropping the last pointer never destroys inside the caller";
    Task<void> again = assets.UnloadUnusedAssetsAsync().ToTask();
    Finish(again);
    EXPECT_FALSE(made);
}

TEST_F(AssetInstanceSceneTest, InstantiationFailuresNameTheKeyAndHoldNothing) {
    // Create makes a live object instead of a template, so the builder's result is refused.
    assets.Catalog().AddTemplate("Prefabs/NotATemplate", [] { return GameObject::Create("Live"); });
    // This builder waits for the very key being made. Without a check for that, it would call
    // itself without end.
    assets.Catalog().AddTemplate("Prefabs/SelfLoading", [] {
        return AssetSystem::Current().LoadAssetAsync<GameObject>("Prefabs/SelfLoading").WaitForCompletion().get();
    });
    struct Case {
        const char* key;
        const char* message;
    };
    for (const Case& c :
         {Case{"Prefabs/Nothing", "No asset is registered"}, Case{"Masters/Cards", "is a Table, not a GameObject"},
          Case{"Prefabs/NotATemplate", "did not return an object template"},
          Case{"Prefabs/SelfLoading", "needed while it is being made"}}) {
        InstanceHandle handle = assets.InstantiateAsync(c.key);
        EXPECT_THROW(handle.WaitForCompletion(), AssetException) << c.key;
        EXPECT_NE(handle.ErrorMessage().find(c.key), std::string::npos) << handle.ErrorMessage();
        EXPECT_NE(handle.ErrorMessage().find(c.message), std::string::npos) << handle.ErrorMessage();
        // A failed request must not keep the reference it may have taken on the way.
        EXPECT_EQ(assets.ReferenceCount(c.key), 0) << c.key;
    }
}

// ---- scenes

void BuildBattle(Scene& scene) {
    // No scene is named here: objects made during a build go into the scene being built. It ends
    // up with two roots, Field and the unit, as Enemy hangs under Field.
    GameObject* field = WithRecorder(GameObject::Create("Field"), "field");
    WithRecorder(GameObject::Create("Enemy", field->GetTransform()), "enemy");
    // Builders may instantiate templates synchronously; instances land in the scene being built.
    GameObject* unit = AssetSystem::Current().InstantiateAsync("Prefabs/Unit").WaitForCompletion();
    // An exception from a builder makes the load fail, so a misplaced instance shows up in the
    // test's status check.
    if (unit->GetScene() != &scene) throw std::logic_error("the instance went elsewhere");
}

TEST_F(AssetInstanceSceneTest, SceneLoadWakesEverythingBeforeAnyStartAndUnloadDestroysIt) {
    assets.Catalog().AddScene("Battle", BuildBattle);
    SceneHandle handle = assets.LoadSceneAsync("Battle", /*additive=*/true);
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(runtime->GetSceneByName("Battle"), nullptr);
    Frames(2);
    ASSERT_EQ(handle.Status(), OperationStatus::Succeeded) << handle.ErrorMessage();
    Scene* battle = handle.Result();
    ASSERT_TRUE(battle && battle->IsLoaded() && battle->IsRunning());
    EXPECT_EQ(runtime->ActiveScene(), boot) << "an additive load leaves the active scene";
    EXPECT_EQ(battle->RootCount(), 2);

    const std::vector<std::string> events = Take();
    // Field, Enemy and the unit each give one Awake and one Start, six in all. The first Start
    // must stand at index 3, after the three Awakes.
    ASSERT_EQ(events.size(), 6u);
    const auto firstStart =
        std::find_if(events.begin(), events.end(), [](const std::string& e) { return e.ends_with(".Start"); });
    EXPECT_EQ(firstStart - events.begin(), 3) << "all three Awakes come before any Start";
    // The builder kept no handle, yet the instance still holds its template: dropping a handle
    // does not release.
    EXPECT_EQ(assets.ReferenceCount("Prefabs/Unit"), 1);

    Ref<GameObject> field = battle->GetRootGameObjects().front();
    Task<void> unload = assets.UnloadSceneAsync(battle).ToTask();
    Finish(unload);
    EXPECT_EQ(unload.Status(), TaskStatus::Succeeded);
    // The pointer is still readable after the unload; the scene is marked as not loaded and its
    // objects are gone.
    EXPECT_FALSE(battle->IsLoaded());
    EXPECT_FALSE(field);
    EXPECT_EQ(std::count_if(g_sceneEvents.begin(), g_sceneEvents.end(),
                            [](const std::string& e) { return e.ends_with(".OnDestroy"); }),
              3);
    EXPECT_EQ(assets.ReferenceCount("Prefabs/Unit"), 0) << "the scene's instances gave the template back";
    EXPECT_FALSE(handle.IsValid());

    // The unload above invalidated the load's handle, so a second unload ends in an exception
    // rather than being ignored.
    Task<void> twice = assets.UnloadSceneAsync(handle).ToTask();
    Finish(twice);
    EXPECT_THROW(twice.GetResult(), AssetException);
}

TEST_F(AssetInstanceSceneTest, ASingleLoadUnloadsOtherScenesButThePersistentOne) {
    assets.Catalog().AddScene("Title", [](Scene&) { GameObject::Create("Logo"); });
    assets.Catalog().AddScene("Battle", [](Scene&) { GameObject::Create("Field"); });
    SceneHandle title = assets.LoadSceneAsync("Title", true);
    // Made directly by the runtime, not through the asset system, to show that a single load
    // removes such scenes too.
    Scene* loose = runtime->CreateScene("Loose");
    Frames(1);
    ASSERT_TRUE(title.Result());

    SceneHandle battle = assets.LoadSceneAsync("Battle", /*additive=*/false);
    Frames(1);
    ASSERT_EQ(battle.Status(), OperationStatus::Succeeded) << battle.ErrorMessage();
    EXPECT_TRUE(boot->IsLoaded());
    EXPECT_FALSE(title.Result()->IsLoaded());
    EXPECT_FALSE(title.IsValid());
    EXPECT_FALSE(loose->IsLoaded());
    EXPECT_EQ(runtime->ActiveScene(), battle.Result());
    // Boot, which is persistent, and Battle.
    EXPECT_EQ(runtime->SceneCount(), 2);
}

TEST_F(AssetInstanceSceneTest, ASceneLoadedWithoutActivationWaitsForStartScene) {
    assets.Catalog().AddScene("Battle", [](Scene&) { WithRecorder(GameObject::Create("Field"), "field"); });
    SceneHandle handle = assets.LoadSceneAsync("Battle", true, /*activateOnLoad=*/false);
    Frames(2);
    ASSERT_TRUE(handle.Result());
    EXPECT_FALSE(handle.Result()->IsRunning());
    EXPECT_TRUE(Take().empty());
    runtime->StartScene(handle.Result());
    // StartScene wakes the objects within the call; their Start is left for a frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"field.Awake"}));
}

TEST_F(AssetInstanceSceneTest, SceneFailuresLeaveNoSceneBehind) {
    assets.Catalog().AddScene("Broken", [](Scene&) {
        // Leaves an object in a half-built scene, so the failed load has something to clear away.
        GameObject::Create("Half");
        throw std::runtime_error("no field");
    });
    struct Case {
        const char* name;
        const char* message;
    };
    for (const Case& c : {Case{"Nowhere", "No asset is registered"}, Case{"Broken", "no field"},
                          Case{"Prefabs/Unit", "is a GameObject, not a Scene"}}) {
        SceneHandle handle = assets.LoadSceneAsync(c.name, true);
        Task<Scene*> task = handle.ToTask();
        Finish(task);
        EXPECT_THROW(task.GetResult(), AssetException) << c.name;
        EXPECT_NE(handle.ErrorMessage().find(c.name), std::string::npos) << handle.ErrorMessage();
        EXPECT_NE(handle.ErrorMessage().find(c.message), std::string::npos) << handle.ErrorMessage();
        EXPECT_EQ(runtime->GetSceneByName(c.name), nullptr) << c.name;
    }
    EXPECT_EQ(runtime->ActiveScene(), boot);

    assets.Catalog().AddScene("Battle", [](Scene&) {});
    AssetHandle<GameObject> asAsset = assets.LoadAssetAsync<GameObject>("Battle");
    EXPECT_THROW(asAsset.WaitForCompletion(), AssetException);
    // Boot was not loaded by the asset system, so its unload is refused and it stays loaded.
    Task<void> foreign = assets.UnloadSceneAsync(boot).ToTask();
    Finish(foreign);
    EXPECT_THROW(foreign.GetResult(), AssetException);
    EXPECT_TRUE(boot->IsLoaded());
}

// Whatever is alive or pending when the runtime ends goes without touching freed memory (the sanitiser build
// checks).
TEST_F(AssetInstanceSceneTest, TheRuntimeCanEndWithInstancesHandlesAndWorkOutstanding) {
    assets.Catalog().AddScene("Battle", BuildBattle);
    // This load is finished before the end. The later requests for the prefab, the second Battle
    // and the table get no frame, so they are still pending when the runtime goes.
    SceneHandle battle = assets.LoadSceneAsync("Battle", true);
    Frames(1);
    ASSERT_TRUE(battle.Result());
    AssetHandle<GameObject> prefab = assets.LoadAssetAsync<GameObject>("Prefabs/Unit");
    InstanceHandle loose = assets.InstantiateAsync("Prefabs/Unit");
    ASSERT_TRUE(loose.WaitForCompletion());
    SceneHandle pending = assets.LoadSceneAsync("Battle", true);
    AssetHandle<Testing::Table> table = assets.LoadAssetAsync<Testing::Table>("Masters/Cards");
    Task<std::shared_ptr<Testing::Table>> waiting = table.ToTask();
    // Runs the task up to its wait on the table, so that a suspended task is outstanding as well.
    waiting.Start();
    host.reset();
    // The handles and the waiting task are locals, so they are destroyed after the runtime and
    // must cope without it. The fixture's assets reference must not be used from here on.
    runtime.reset();
    EXPECT_FALSE(loose.Result());
    // A scene load cut off by the end stays unfinished, while waiting for the table throws instead
    // of blocking on work that can no longer run.
    EXPECT_FALSE(pending.IsDone());
    EXPECT_THROW(table.WaitForCompletion(), AssetException) << "its asset system is gone";
}

}  // namespace
