/*
 * These tests run the boot from the settings file to the published context, along with the ways it
 * can stop. The fixture registers two small managers and two empty scenes next to the framework's
 * own assets, and each test writes its settings before it loads the boot scene. The boot opens the
 * preferences store first, then builds the managers in list order, publishes the context and loads
 * a first scene. A stop along the way is read back from the boot error, the log and the texts of
 * the error screen. Several tests run frames after the boot, because scene loading, destruction
 * and waiting tasks finish only as frames pass.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetSystem.h"
#include "engine/async/Async.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/Context.h"
#include "framework/core/ErrorScreen.h"
#include "framework/core/PrefsStore.h"
#include "framework/core/ProjectSettings.h"
#include "framework/core/SceneManager.h"
#include "framework/services/FrameworkAssets.h"
#include "framework/services/MediationManager.h"
#include "support/FrameworkFixture.h"

using namespace BrelFramework::Fw;
using namespace Engine;

namespace {

// Both test managers offer this type, which sets up the case of two managers claiming the same
// lookup type.
struct IShared {
    virtual ~IShared() = default;
    virtual const char* Who() const = 0;
};

// Filled by the Initialize methods and shared by all tests in the process, so the fixture's
// constructor clears it. Left over entries would break the comparisons of build order and the
// checks that nothing was built.
std::vector<std::string> g_initOrder;

class AlphaManager : public ManagerBase, public IShared {
public:
    std::vector<std::type_index> GetInstanceTypes() override { return TypesOf<AlphaManager, IShared>(); }
    // Keeps the context it was given, so a test can check that managers are initialised with the
    // same context that is published later.
    void Initialize(Context* c) override {
        g_initOrder.push_back("alpha");
        sawContext = c;
    }
    std::string GetName() override { return "Alpha"; }
    const char* Who() const override { return "alpha"; }
    Context* sawContext = nullptr;
};

class BetaManager : public ManagerBase, public IShared {
public:
    // The shared type stands first here on purpose of the lookup test: when it turns out to be
    // taken already, the manager must still be registered under the type that follows it.
    std::vector<std::type_index> GetInstanceTypes() override { return TypesOf<IShared, BetaManager>(); }
    void Initialize(Context*) override { g_initOrder.push_back("beta"); }
    const char* Who() const override { return "beta"; }
};

class BootTest : public Testing::FrameworkFixture {
protected:
    BootTest() {
        g_initOrder.clear();
        FrameworkAssets::Register(Catalog());
        // The catalog gets a function that makes the template, and the boot builds a manager from
        // it by key. The template's name differs from the manager's own name, so a test can tell
        // whether the object was renamed.
        Catalog().AddTemplate("Managers/Alpha", [] {
            GameObject* go = GameObject::CreateTemplate("AlphaTemplate");
            go->AddComponent<AlphaManager>();
            return go;
        });
        Catalog().AddTemplate("Managers/Beta", [] {
            GameObject* go = GameObject::CreateTemplate("BetaTemplate");
            go->AddComponent<BetaManager>();
            return go;
        });
        Catalog().AddScene("Splash", [](Scene&) { GameObject::Create("SplashThing"); });
        Catalog().AddScene("Startup", [](Scene&) { GameObject::Create("StartupThing"); });
    }

    // Returns the scene whether or not the boot succeeded. Success shows in Context::Instance, and
    // failure in Context::BootError.
    Scene* Boot() {
        Scene* boot = AssetSystem::Current().LoadSceneAsync(FrameworkAssets::BootScene, true).WaitForCompletion();
        AssetSystem::Current().MarkPersistent(boot);
        return boot;
    }

    // Five entries give four managers, because the blank one is skipped without an error. It sits
    // between the two test managers to show that the ones after it are still built.
    std::vector<std::string> Standard() {
        return {FrameworkAssets::SceneManagerKey, FrameworkAssets::MediationManagerKey, "Managers/Alpha", "",
                "Managers/Beta"};
    }
};

TEST_F(BootTest, BuildsManagersInListOrderAndPublishesAfterwards) {
    WriteProjectSettings(Standard());
    Boot();
    Context* context = Context::Instance();
    ASSERT_NE(context, nullptr) << Context::BootError();
    EXPECT_TRUE(PrefsStore::IsInitialized());
    EXPECT_EQ(g_initOrder, (std::vector<std::string>{"alpha", "beta"}));
    auto* alpha = context->GetManager<AlphaManager>();
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->sawContext, context);
    EXPECT_EQ(alpha->GetGameObject()->Name(), "Alpha") << "renamed by GetName";
    // The manager objects hang below the context's own object in the hierarchy.
    EXPECT_EQ(alpha->GetTransform()->Parent(), context->GetTransform());
    EXPECT_NE(context->GetSceneManager(), nullptr);
    EXPECT_NE(context->GetMediationManager(), nullptr);

    // A type already taken keeps its first manager; the later one stays reachable under its own type.
    EXPECT_STREQ(context->GetManager<IShared>()->Who(), "alpha");
    EXPECT_NE(context->GetManager<BetaManager>(), nullptr);
    // The single error is about IShared, which Alpha holds by the time Beta claims it. Beta does
    // not override GetName as Alpha does, so its object is logged under the cloned template's
    // name.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "BetaTemplate(Clone)"));
    const auto& built = context->Registry()->Built();
    ASSERT_EQ(built.size(), 4u);
    // Blank entries leave no gap in the built list: scene manager at 0, mediation manager at 1,
    // Alpha at 2 and Beta at 3.
    EXPECT_EQ(built[2]->GetGameObject()->Name(), "Alpha");
}

TEST_F(BootTest, UnknownOrDestroyedManagersReadAsNone) {
    WriteProjectSettings(Standard());
    Boot();
    Context* context = Context::Instance();
    ASSERT_NE(context, nullptr);
    // No catalog entry makes this type, so asking for it shows that a lookup without a match gives
    // null and does not throw.
    struct Unregistered : ManagerBase {
        std::vector<std::type_index> GetInstanceTypes() override { return {}; }
        void Initialize(Context*) override {}
    };
    EXPECT_EQ(context->GetManager<Unregistered>(), nullptr);
    Object::Destroy(context->GetManager<AlphaManager>()->GetGameObject());
    // Destroy takes effect as the frame runs, so the lookups are made only after it. IShared then
    // reads as null even though Beta is alive and implements it: a type stays with its first
    // manager and does not pass on to the next.
    Frames(1);
    EXPECT_EQ(context->GetManager<AlphaManager>(), nullptr);
    EXPECT_EQ(context->GetManager<IShared>(), nullptr);
}

// The results go out through pointers that are written only when the wait ends, so the caller's
// variables must live until the task has finished.
Task<void> AwaitContext(Context** out, int* frame) {
    *out = co_await Context::GetContextAsync();
    *frame = Time::FrameCount();
}

TEST_F(BootTest, GetContextAsyncWaitsForPublication) {
    WriteProjectSettings(Standard());
    Context* early = nullptr;
    // Frame numbers start from zero or above here, so -1 shows that the coroutine has not yet
    // resumed.
    int earlyFrame = -1;
    Task<void> waiting = AwaitContext(&early, &earlyFrame);
    waiting.Start();
    Frames(3);
    EXPECT_EQ(early, nullptr);
    Boot();  // publishes during frame 3's aftermath; the wait resumes in the next frame update
    Frames(1);
    EXPECT_EQ(early, Context::Instance());
    EXPECT_EQ(earlyFrame, 4);

    Context* late = nullptr;
    int lateFrame = -1;
    Task<void> immediate = AwaitContext(&late, &lateFrame);
    immediate.Start();
    EXPECT_TRUE(immediate.IsCompleted()) << "completes at once once published";
    EXPECT_EQ(late, Context::Instance());
}

// One row of settings and the scene that should come of it. PrintTo makes a failing case show its
// name instead of its raw bytes.
struct FirstSceneCase {
    const char* name;
    std::string splash, startup;
    const char* expectLoaded;  // null: nothing loaded
    friend void PrintTo(const FirstSceneCase& c, std::ostream* os) { *os << c.name; }
};

class FirstSceneCases : public BootTest, public ::testing::WithParamInterface<FirstSceneCase> {};

TEST_P(FirstSceneCases, LoadsSplashElseStartup) {
    const FirstSceneCase& c = GetParam();
    WriteProjectSettings(Standard(), c.splash, c.startup);
    Boot();
    // The first scene is loaded after the boot has published, so it needs some frames before it
    // counts as loaded.
    Frames(5);
    SceneManager* scenes = Context::Instance()->GetSceneManager();
    // Both scenes are checked in every case, so a row also fails when the other scene was loaded
    // as well. With a null expectation both must be absent.
    for (const char* name : {"Splash", "Startup"})
        EXPECT_EQ(scenes->IsLoaded(name), c.expectLoaded && std::string(name) == c.expectLoaded) << name;
}

// The second row holds two spaces, so a splash name of nothing but whitespace counts as blank and
// the startup scene is taken. When both are named, the splash scene wins and the startup scene
// stays unloaded.
INSTANTIATE_TEST_SUITE_P(Table, FirstSceneCases,
                         ::testing::Values(FirstSceneCase{"splash_first", "Splash", "Startup", "Splash"},
                                           FirstSceneCase{"blank_splash", "  ", "Startup", "Startup"},
                                           FirstSceneCase{"both_blank", "", "", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BootTest, BootWithoutMediationLoadsNothingAndLogs) {
    // The startup scene is named and the scene manager is there to load it, so the absent
    // mediation manager is the only thing that holds it back. The context is published all the
    // same.
    WriteProjectSettings({FrameworkAssets::SceneManagerKey}, "", "Startup");
    Boot();
    Frames(3);
    EXPECT_FALSE(Context::Instance()->GetSceneManager()->IsLoaded("Startup"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "MediationManager"));
}

TEST_F(BootTest, FailedBootIsReportedAndNotPublished) {
    // The catalog has no entry for this key. The boot error must carry the key, so that the faulty
    // line of the settings can be found.
    WriteProjectSettings({"Managers/DoesNotExist"});
    Boot();
    EXPECT_EQ(Context::Instance(), nullptr);
    EXPECT_NE(Context::BootError().find("Managers/DoesNotExist"), std::string::npos);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Boot failed"));
}

TEST_F(BootTest, ProjectSettingsLoadOnceAndKeepNewAssetDefaults) {
    // Only two fields are given. The checks below show that these are taken from the file, while
    // the fields it leaves out keep the defaults of a new asset, such as 5 for the fatal error
    // limit.
    WriteAsset("settings/ProjectSettings.json", R"({"startupScene": "Battle", "maxSdkRetryLimit": 2})");
    auto first = ProjectSettings::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, ProjectSettings::Instance());
    EXPECT_EQ(first->startupScene, "Battle");
    EXPECT_EQ(first->maxSdkRetryLimit, 2);
    EXPECT_EQ(first->maxSdkFatalErrorLimit, 5);
    EXPECT_FLOAT_EQ(first->logIntervalSeconds, 30.0f);
    EXPECT_EQ(first->adjustLogLevel, AdjustSDKSettings::LogLevel::Info);
    EXPECT_EQ(first->currentSerializeVersion, ProjectSettings::SerializeVersion);

    // Repeated keys are dropped and the first place of each is kept: a, b, a, b, c becomes a, b,
    // c.
    auto made = ProjectSettings::CreateWithManagers({"a", "b", "a", "b", "c"});
    EXPECT_EQ(made->managerSettings.managers(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(BootTest, MissingProjectSettingsYieldNoneAndAreRetried) {
    // No settings file exists yet. The null result must not be remembered, or the second call
    // would not find the file written in between.
    EXPECT_EQ(ProjectSettings::Instance(), nullptr);
    WriteProjectSettings({});
    EXPECT_NE(ProjectSettings::Instance(), nullptr);
}

// All the texts of the screen named ErrorScreen, joined; empty when there is none.
std::string ErrorScreenText() {
    GameObject* screen = GameObject::Find("ErrorScreen");
    if (!screen) return {};
    std::string all;
    // The line break after each text keeps the end of one from running into the start of the next,
    // which could make a searched phrase appear by accident.
    for (const Text* text : screen->GetComponentsInChildren<Text>()) all += text->GetText() + "\n";
    return all;
}

TEST_F(BootTest, AStoreWithoutItsPassphraseEndsTheBootBeforeAnythingReadsPlayerData) {
    WriteProjectSettings(Standard());
    WriteAsset("settings/Prefs.json", R"({"passphrase": ""})");
    Boot();
    EXPECT_EQ(Context::Instance(), nullptr);
    EXPECT_FALSE(PrefsStore::IsInitialized());
    EXPECT_NE(Context::BootError().find("player's data cannot be opened"), std::string::npos) << Context::BootError();
    EXPECT_NE(Context::BootError().find("passphrase"), std::string::npos);
    EXPECT_TRUE(g_initOrder.empty()) << "no manager was built";
    // Setting a value on a store that was never opened does no harm, but Save must report false
    // and the data folder must stay empty, so nothing is written that a later run would take for
    // player data.
    PrefsStore::SetInt("x", 1);
    EXPECT_FALSE(PrefsStore::Save());
    EXPECT_TRUE(std::filesystem::is_empty(data.Path()));
}

TEST_F(BootTest, AnUnusableDataFolderIsShownOnceOnTopOfTheStartUp) {
    WriteProjectSettings(Standard());
    // A folder that cannot exist, whoever runs the test: its parent is a file.
    std::ofstream(data.Path() / "file") << "x";
    Application::SetPersistentDataPath((data.Path() / "file" / "vessin").string());
    Boot();
    // Unlike a store that cannot be opened, a folder that cannot be written does not stop the
    // boot. The context is published and the player gets a notice with a way past it.
    ASSERT_NE(Context::Instance(), nullptr) << "the game plays on";
    EXPECT_NE(PrefsStore::SavingProblem().find("cannot be written"), std::string::npos) << PrefsStore::SavingProblem();
    const std::string shown = ErrorScreenText();
    EXPECT_NE(shown.find("not being saved"), std::string::npos) << shown;
    // The comparison leaves out the first character, so the screen may show the problem with a
    // different first letter, as at the start of a sentence.
    EXPECT_NE(shown.find(PrefsStore::SavingProblem().substr(1)), std::string::npos);
    EXPECT_NE(shown.find("Play anyway"), std::string::npos);
}

TEST_F(BootTest, ANoticeIsNoFailure) {
    // Comparing with the value from before the notice makes the check hold whether or not a
    // failure was already recorded.
    const std::string before = ErrorScreen::FirstFailureShown();
    ErrorScreen::ShowNotice("Notice", "one can play past it", "Play on");
    EXPECT_EQ(ErrorScreen::FirstFailureShown(), before);
    ErrorScreen::Show("Failure", "it went wrong");
    EXPECT_FALSE(ErrorScreen::FirstFailureShown().empty());
}

// Binary mode keeps line ends unaltered, so two results are equal only when the files are equal
// byte for byte. A file that cannot be opened gives an empty string.
std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(BootTest, UnreadableProgressIsAskedAboutBeforeAnyManagerIsBuiltAndKeptWhenStartingAnew) {
    WriteProjectSettings(Standard());
    // What an earlier run kept under another passphrase.
    WriteAsset("settings/Prefs.json", R"({"passphrase": "an earlier one"})");
    // The store is saved and closed under the first passphrase before the settings file is
    // replaced. The boot then meets a file that exists but cannot be read with the passphrase it
    // now has.
    PrefsStore::Init();
    PrefsStore::SetInt("coins", 5);
    ASSERT_TRUE(PrefsStore::Save());
    PrefsStore::Reset();
    WriteAsset("settings/Prefs.json", R"({"passphrase": "test passphrase"})");
    const auto file = data.Path() / PrefsStore::FileName;
    // Taken before the boot, so each later comparison shows whether the player's unreadable file
    // was touched.
    const std::string stored = FileBytes(file);

    Boot();
    EXPECT_EQ(Context::Instance(), nullptr);
    EXPECT_TRUE(Context::IsAwaitingStartAnew());
    EXPECT_NE(Context::BootError().find("could not be read"), std::string::npos) << Context::BootError();
    EXPECT_TRUE(g_initOrder.empty()) << "no manager was built";
    const std::string shown = ErrorScreenText();
    EXPECT_NE(shown.find("could not be read"), std::string::npos) << shown;
    EXPECT_NE(shown.find(data.String()), std::string::npos) << "where it is kept\n" << shown;
    EXPECT_NE(shown.find("Start anew"), std::string::npos) << shown;
    // Time alone must not move the boot on: after ten frames there is still no context and the
    // stored file is unchanged.
    Frames(10);
    EXPECT_EQ(Context::Instance(), nullptr) << "the boot waits for the player";
    EXPECT_EQ(FileBytes(file), stored);

    GameObject* button = GameObject::Find("Retry");
    ASSERT_NE(button, nullptr);
    // The object is called Retry while the screen offers to start anew. The click carries the boot
    // through to publication before Invoke returns, as no frame is run before the context is read.
    button->GetComponent<Button>()->OnClick().Invoke();
    ASSERT_NE(Context::Instance(), nullptr) << Context::BootError();
    EXPECT_FALSE(Context::IsAwaitingStartAnew());
    EXPECT_EQ(g_initOrder, (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_FALSE(PrefsStore::HasKey("coins"));
    // Starting anew moves the unreadable file aside instead of deleting it: the kept path holds
    // the old bytes, and nothing stands at the usual path until the next Save.
    ASSERT_EQ(PrefsStore::KeptUnreadable().size(), 1u);
    EXPECT_EQ(FileBytes(PrefsStore::KeptUnreadable()[0]), stored);
    EXPECT_FALSE(std::filesystem::exists(file));
    // The screen is gone only after a frame has passed, so looking for it straight after the click
    // would be too early.
    Frames(1);
    EXPECT_EQ(GameObject::Find("ErrorScreen"), nullptr);
    // This Save is the first to write a file under the new passphrase, and so the first that could
    // overwrite the old one. The kept copy must come through it unchanged.
    ASSERT_TRUE(PrefsStore::Save());
    EXPECT_EQ(FileBytes(PrefsStore::KeptUnreadable()[0]), stored) << "never removed or written over";
}

TEST_F(BootTest, ABootThatCannotGoOnShowsTheErrorScreen) {
    // The same settings as in the test of a boot without mediation, but here the question is what
    // the player sees and what is recorded as the first failure.
    WriteProjectSettings({FrameworkAssets::SceneManagerKey}, "", "Startup");
    Boot();
    Frames(3);
    const std::string shown = ErrorScreenText();
    EXPECT_NE(shown.find("could not start"), std::string::npos) << shown;
    EXPECT_NE(shown.find("MediationManager"), std::string::npos) << shown;
    EXPECT_NE(ErrorScreen::FirstFailureShown().find("MediationManager"), std::string::npos)
        << "a run without a window fails on it";
}

TEST_F(BootTest, AWritableDataFolderShowsNoNotice) {
    // The counterpart to the unusable folder: with a normal one the same boot reports no saving
    // problem and puts no screen up.
    WriteProjectSettings(Standard());
    Boot();
    ASSERT_NE(Context::Instance(), nullptr);
    EXPECT_TRUE(PrefsStore::SavingProblem().empty()) << PrefsStore::SavingProblem();
    EXPECT_EQ(GameObject::Find("ErrorScreen"), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(data.Path())) << "the write check leaves nothing behind";
}

}  // namespace
