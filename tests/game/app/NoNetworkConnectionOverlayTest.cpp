#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifetimeScope.h"
#include "engine/sdk/LocalNetwork.h"
#include "engine/sdk/SdkRegistry.h"
#include "framework/core/Context.h"
#include "framework/services/FrameworkAssets.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameAppAssets.h"
#include "game/app/NetworkConnectionChecker.h"
#include "game/app/NoNetworkConnectionAssets.h"
#include "game/app/NoNetworkConnectionLifetimeScope.h"
#include "game/app/NoNetworkConnectionModel.h"
#include "game/app/NoNetworkConnectionView.h"
#include "game/services/GameTimeScale.h"
#include "support/GameFixture.h"

using namespace BrelFramework::Fw;
using Engine::Sdk::NetworkReachability;

namespace {

// Stands in for the application's root scope: it holds the overlay's model.
class ModelScope : public Engine::LifetimeScope {
protected:
    void Configure(Engine::ContainerBuilder& builder) override {
        // A singleton, so the instance the fixture resolves from this scope is the same one the
        // overlay works with; otherwise the tests would read a model that nobody changes.
        builder.Register<NoNetworkConnectionModel>(Engine::Lifetime::Singleton);
    }
    // Ends the parent lookup here, which makes this scope a root.
    Engine::LifetimeScope* FindParent() override { return nullptr; }
};

constexpr const char* kRouteHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// Destination and Mask are both zero, so the row matches any address, which is what makes it the
// default route. The columns are separated by tabs in the order of the header above.
constexpr const char* kDefaultRoute = "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";

class NoNetworkConnectionOverlayTest : public Testing::GameFixture {
protected:
    // The checker and the pause state outlive a single test, so leftovers from an earlier one are
    // cleared first. A default network is installed here so that net is already valid when a test
    // calls Offline before Boot.
    NoNetworkConnectionOverlayTest() {
        NetworkConnectionChecker::ResetInstance();
        GameTimeScale::ClearPause();
        FrameworkAssets::Register(Catalog());
        InstallNetwork({});
    }
    // Clears the same shared state again, so that a test which ends while paused does not hand its
    // pause to the next one. The body runs before the members go, so kinds still exists while the
    // checker that may hold a handler on it is reset.
    ~NoNetworkConnectionOverlayTest() override {
        NetworkConnectionChecker::ResetInstance();
        GameTimeScale::ClearPause();
    }

    // Writes the manager list, loads the boot scene from it and puts up the scope that holds the
    // model. It returns before the application's start-up has finished, so a test can still add a
    // listener or an overlay in time for the boot check. A failed ASSERT leaves just this helper,
    // not the calling test, and model then stays null.
    void Boot(bool withNetworkManager = false) {
        std::vector<std::string> managers{FrameworkAssets::SceneManagerKey, FrameworkAssets::MediationManagerKey};
        if (withNetworkManager) managers.push_back(FrameworkAssets::NetworkManagerKey);
        managers.push_back(GameAppAssets::ApplicationManagerKey);
        WriteProjectSettings(managers);
        Engine::Scene* boot =
            Engine::AssetSystem::Current().LoadSceneAsync(FrameworkAssets::BootScene, true).WaitForCompletion();
        Engine::AssetSystem::Current().MarkPersistent(boot);
        ASSERT_NE(Context::Instance(), nullptr) << Context::BootError();
        auto* parent = Engine::GameObject::Create("ModelScope")->AddComponent<ModelScope>();
        // Has to happen before an overlay is opened, because the overlay's scope gets the model
        // through the application root.
        Engine::LifetimeScope::SetApplicationRoot(parent);
        model = parent->Resolver()->Resolve<NoNetworkConnectionModel>();
    }
    // An overlay from its template, built at its first frame.
    void OpenOverlay() {
        Engine::GameObject* overlay =
            Engine::AssetSystem::Current().InstantiateAsync(NoNetworkConnectionAssets::OverlayKey).WaitForCompletion();
        ASSERT_NE(overlay, nullptr);
        scope = overlay->GetComponent<NoNetworkConnectionLifetimeScope>();
        view = overlay->GetComponent<NoNetworkConnectionView>();
        // Shown() follows both pointers without checking them, so a template that lacks either one
        // fails here.
        ASSERT_TRUE(view && view->_root);
        Frames(1);
        ASSERT_TRUE(scope->IsBuilt());
    }
    // Returns once the boot check is over: start-up is awaited, then one more frame runs. A test
    // that calls Listen afterwards therefore starts with an empty list and does not see the Boot
    // kind.
    void BootAndOpen(bool withNetworkManager = false) {
        Boot(withNetworkManager);
        OpenOverlay();
        // The limit turns a start-up that never finishes into a failure instead of a hang.
        ASSERT_TRUE(host->RunUntil([] { return ApplicationManager::IsInitialized(); }, 120));
        Frames(1);
    }
    // Nothing has used the network yet, so the stand-in can still be replaced.
    void InstallNetwork(Engine::Sdk::LocalNetworkSettings settings) {
        auto sdk = std::make_unique<Engine::Sdk::LocalNetwork>(std::move(settings));
        net = sdk.get();
        Engine::Sdk::SdkRegistry::Get().Install(std::move(sdk));
    }
    void Offline() { net->ScriptReachability(NetworkReachability::NotReachable); }
    void Online() { net->ScriptReachability(std::nullopt); }
    // Reads the object on screen, not the model, so that a test can compare the two. It needs a
    // live overlay: after the overlay is destroyed, it may be called again only once OpenOverlay
    // has set view anew.
    bool Shown() const { return view->_root->ActiveSelf(); }
    // Records the kinds in the order they are reported and leaves the results out. Call it after
    // Boot and before the check of interest, since earlier reports are not replayed.
    void Listen() {
        NetworkConnectionChecker::Instance().OnCheckResult.Add(
            [this](ConnectionCheckKind kind, ConnectionCheckResult) { kinds.push_back(kind); });
    }

    Engine::Sdk::LocalNetwork* net = nullptr;
    // Shared ownership keeps the model readable after the overlay that changed it has been
    // destroyed.
    std::shared_ptr<NoNetworkConnectionModel> model;
    Engine::Ref<NoNetworkConnectionLifetimeScope> scope;
    Engine::Ref<NoNetworkConnectionView> view;
    std::vector<ConnectionCheckKind> kinds;
};

TEST_F(NoNetworkConnectionOverlayTest, StartingOfflineTheBootCheckShowsTheOverlayAndPausesOnce) {
    Offline();
    Boot();
    // Listening and opening the overlay both come before start-up finishes; otherwise the Boot
    // check would be over before anyone received it.
    Listen();
    OpenOverlay();
    ASSERT_TRUE(host->RunUntil([] { return ApplicationManager::IsInitialized(); }, 120));
    Frames(1);
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.front(), ConnectionCheckKind::Boot);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(model->IsShown());
    EXPECT_EQ(GameTimeScale::PauseCount(), 1);
    // Gives the pause one more frame to reach the engine's time scale, which is read separately
    // from the pause count.
    Frames(1);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
}

TEST_F(NoNetworkConnectionOverlayTest, NothingIsCheckedWhileTheApplicationStartUpHasNotFinished) {
    // Without this master file start-up cannot complete. It has to go before Boot, which begins
    // the loading.
    std::filesystem::remove(assets.Path() / "master" / "CardMaster.json");
    Offline();
    Boot();
    OpenOverlay();
    Listen();
    // Three seconds at 60 frames each, long enough for several periodic checks if they did not
    // wait for start-up.
    Frames(180);
    EXPECT_FALSE(ApplicationManager::IsInitialized());
    EXPECT_TRUE(kinds.empty());
    EXPECT_FALSE(Shown());
    EXPECT_EQ(GameTimeScale::PauseCount(), 0);
}

// One step of a sequence, then the expected state:
//   '+' the network is up for a second (one periodic check)    '-' it is down for a second
//   'a' a failed Ad check is reported elsewhere                's' a successful Event check is reported elsewhere
//   'r' the application resumes from the background, checking the network as it is
struct FlapCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    const char* steps;
    friend void PrintTo(const FlapCase& c, std::ostream* os) { *os << c.name << " " << c.steps; }
};

class OverlayFlapping : public NoNetworkConnectionOverlayTest, public ::testing::WithParamInterface<FlapCase> {};

TEST_P(OverlayFlapping, PausesOnceWhileOfflineAndResumesOnceWhenBack) {
    BootAndOpen();
    // Someone else's pause (a popup) must survive every step: the overlay only ever adds and lifts its own.
    GameTimeScale::SetPaused(true);
    // The state of the network, kept apart from the expected overlay state, which follows the
    // latest reported result. In "-s-+" the reported success hides the overlay while the network
    // is still down, and the next periodic check shows it again.
    bool networkUp = true;
    int step = 0;
    for (const char* c = GetParam().steps; *c; ++c, ++step) {
        bool offline = false;
        NetworkConnectionChecker& checker = NetworkConnectionChecker::Instance();
        switch (*c) {
            case '+':
            case '-':
                networkUp = *c == '+';
                networkUp ? Online() : Offline();
                Frames(60);
                offline = !networkUp;
                break;
            case 'a':
                // Reported straight to the checker with the network left as it is. No frame runs
                // before the expectations, so a periodic check cannot overwrite the result, and
                // the handlers must react within the call.
                checker.ReportCheckResult(ConnectionCheckKind::Ad, ConnectionCheckResult::FailAd);
                offline = true;
                break;
            case 's':
                checker.ReportCheckResult(ConnectionCheckKind::Event, ConnectionCheckResult::Success);
                offline = false;
                break;
            case 'r':
                // Both calls come without a frame between them, so the state expected below is the
                // work of the resume check alone.
                runtime->NotifyApplicationPause(true);
                runtime->NotifyApplicationPause(false);
                offline = !networkUp;
                break;
        }
        // The constant 1 is the popup's pause. For "---+" the counts are 2, 2, 2, 1: repeated
        // failures add nothing, and the success takes away one.
        EXPECT_EQ(GameTimeScale::PauseCount(), 1 + (offline ? 1 : 0)) << "after step " << step << " '" << *c << "'";
        EXPECT_EQ(Shown(), offline) << "after step " << step << " '" << *c << "'";
        EXPECT_EQ(model->IsShown(), offline) << "after step " << step << " '" << *c << "'";
    }
}

// In "mixed", the steps a - a s + r a - s expect the overlay on, on, on, off, off, off, on, on,
// off. The r there finds the network up, so it leaves the overlay hidden.
INSTANTIATE_TEST_SUITE_P(
    Table, OverlayFlapping,
    ::testing::Values(FlapCase{"lostAndBack", "+-+"}, FlapCase{"failuresInARowHoldOnePause", "---+"},
                      FlapCase{"successesInARowLiftNothingMore", "-+++"}, FlapCase{"flapping", "-+-+-+-+"},
                      FlapCase{"aFailedAdCheckElsewhereShowsIt", "+a+"}, FlapCase{"aSuccessElsewhereLiftsIt", "-s-+"},
                      FlapCase{"resumingWhileOfflineKeepsOnePause", "-rr+r"}, FlapCase{"mixed", "a-as+ra-s"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NoNetworkConnectionOverlayTest, ResumingChecksAtOnceAndPausingChecksNothing) {
    BootAndOpen();
    Listen();
    Offline();
    runtime->NotifyApplicationPause(true);
    EXPECT_TRUE(kinds.empty());
    runtime->NotifyApplicationPause(false);
    // An exact comparison: one check, of the Resume kind. No frames run after Listen, so a
    // periodic check cannot add a second entry.
    EXPECT_EQ(kinds, std::vector<ConnectionCheckKind>{ConnectionCheckKind::Resume});
    EXPECT_TRUE(Shown());
}

TEST_F(NoNetworkConnectionOverlayTest, EndingTheScopeDetachesItsHandlerAndLiftsItsPause) {
    BootAndOpen();
    GameTimeScale::SetPaused(true);
    Offline();
    Frames(60);
    // One pause is the popup's and one is the overlay's, which is what lets the later count of 1
    // show whose pause was lifted.
    ASSERT_EQ(GameTimeScale::PauseCount(), 2);
    NetworkConnectionChecker& checker = NetworkConnectionChecker::Instance();
    // Counted while the overlay is alive, so that the comparison below does not depend on how many
    // other handlers are attached.
    const size_t handlers = checker.OnCheckResult.Count();

    Engine::Object::Destroy(scope->GetGameObject());
    Frames(1);
    EXPECT_EQ(GameTimeScale::PauseCount(), 1) << "only the other pause is left";
    EXPECT_EQ(checker.OnCheckResult.Count(), handlers - 1);
    EXPECT_FALSE(model->IsShown());
    // The network is still down, so this check and the periodic ones in the next two seconds would
    // raise the count again if the old handler were still attached.
    checker.Check(ConnectionCheckKind::ConnectionCheck);
    Frames(120);
    EXPECT_EQ(GameTimeScale::PauseCount(), 1) << "no check reaches the ended presenter";

    OpenOverlay();  // the next overlay still works with the application's model
    Frames(1);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(model->IsShown());
    EXPECT_EQ(GameTimeScale::PauseCount(), 2);
    Online();
    Frames(60);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(GameTimeScale::PauseCount(), 1);
}

TEST_F(NoNetworkConnectionOverlayTest, WithTheDesktopDefaultAPlayerWithoutInternetPlaysOn) {
    BootAndOpen(true);
    Listen();
    // Twelve seconds at about one check a second. The bound of 10 below leaves room for where the
    // first check falls.
    Frames(60 * 12);
    EXPECT_GE(kinds.size(), 10u);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(GameTimeScale::PauseCount(), 0);
    EXPECT_GT(Engine::Time::TimeScale(), 0.0f);
}

// A normal start: the network manager's first ping answers only after a few frames. The boot check waits for
// that answer, so the overlay never shows and the game never pauses; a start without network still fails at once.
TEST_F(NoNetworkConnectionOverlayTest, TheBootCheckWaitsForTheNetworkManagersFirstAnswer) {
    Engine::Sdk::LocalNetworkSettings slow;
    slow.DefaultPing = Engine::Sdk::PingScript::Reply(300);
    InstallNetwork(slow);
    Boot(true);
    Listen();
    OpenOverlay();
    ASSERT_TRUE(host->RunUntil([] { return ApplicationManager::IsInitialized(); }, 120));
    // Collects over the 60 frames one by one, because an overlay that flashed up briefly would be
    // gone by the time a single check at the end looked.
    bool everShown = false;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        everShown = everShown || Shown() || GameTimeScale::PauseCount() > 0;
    }
    EXPECT_FALSE(everShown);
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.front(), ConnectionCheckKind::Boot);
    EXPECT_TRUE(NetworkConnectionChecker::Instance().FailureStats().TotalCount == 0) << "no check failed";
}

// Runs the same overlay against a route table file in the fixture's data folder, so that
// reachability follows the file's content instead of a scripted value.
class HostNetworkOverlayTest : public NoNetworkConnectionOverlayTest {
protected:
    HostNetworkOverlayTest() {
        Engine::Sdk::LocalNetworkSettings settings;
        settings.RouteTablePath = (data.Path() / "route").string();
        // The base constructor has already installed a default network; this one takes its place.
        // The settings asset and the first route table are also written here, ahead of the Boot in
        // the test body.
        InstallNetwork(settings);
        WriteAsset("settings/NetworkSettings.json", R"({"hostReachability": true})");
        Cable(true);
    }
    // Plugs the host's network in, or pulls it.
    void Cable(bool plugged) {
        // Opening the stream truncates the file, so each call replaces the whole table, and the
        // temporary stream closes at the end of the statement, before another frame can read it.
        // Unplugged, the header is left without a route.
        std::ofstream(data.Path() / "route", std::ios::binary) << kRouteHeader << (plugged ? kDefaultRoute : "");
    }
};

TEST_F(HostNetworkOverlayTest, PullingTheNetworkShowsTheOverlayAndPausesTheGame) {
    BootAndOpen(true);
    Frames(60 * 3);
    EXPECT_FALSE(Shown());
    Cable(false);
    Frames(60);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(GameTimeScale::PauseCount(), 1);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    // Ten more seconds of failing checks must not stack further pauses, or the single recovery
    // below could not bring the count back to 0.
    Frames(60 * 10);
    EXPECT_EQ(GameTimeScale::PauseCount(), 1);
    Cable(true);
    Frames(60);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(GameTimeScale::PauseCount(), 0);
    EXPECT_GT(Engine::Time::TimeScale(), 0.0f);
}

}  // namespace
