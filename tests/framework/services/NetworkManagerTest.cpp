/*
 * Drives the network manager's ping cycles against a local network whose replies are scripted per
 * address, and checks the connection state and averages it derives from them. A cycle pings the
 * primary address, turns to the fallback if no answer comes, records the result and pauses before
 * the next one. The fixture writes a settings file and installs the network first. Tests then
 * adjust the file and queue the scripts before StartManager, because Initialize reads the
 * addresses and sends the first ping at once. The last test builds the manager through the boot
 * scene from the shipped settings instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/sdk/LocalNetwork.h"
#include "engine/sdk/SdkRegistry.h"
#include "framework/core/Context.h"
#include "framework/core/ProjectSettings.h"
#include "framework/services/FrameworkAssets.h"
#include "framework/services/NetworkManager.h"
#include "framework/services/NetworkSettings.h"
#include "support/FrameworkFixture.h"

using namespace BrelFramework::Fw;
using namespace Engine;
using Engine::Sdk::PingScript;

namespace {

// Both addresses belong to blocks reserved for documentation, so they name no real host.
constexpr const char* kPrimary = "192.0.2.1";
constexpr const char* kFallback = "198.51.100.7";

// One cycle: how the primary ping ends and, when it gets no answer, how the fallback does.
struct Cycle {
    // `fallback` stays empty where the primary answers, since no fallback ping is expected then
    // and nothing has to be queued for it.
    PingScript primary;
    std::optional<PingScript> fallback;
};
Cycle Answer(int ms) {
    return {PingScript::Reply(ms), std::nullopt};
}
Cycle FallbackAnswer(int ms) {
    return {PingScript::Silent(), PingScript::Reply(ms)};
}
Cycle Unanswered() {
    return {PingScript::Silent(), PingScript::Silent()};
}

class NetworkManagerTest : public Testing::FrameworkFixture {
protected:
    // The file is written here and read when the manager starts, so a test can still replace or
    // delete it in between. `settings` lets a derived fixture change the host's state.
    explicit NetworkManagerTest(Sdk::LocalNetworkSettings settings = {}) {
        WriteAsset("settings/NetworkSettings.json", std::string(R"({"primaryPingAddress": ")") + kPrimary +
                                                        R"(", "fallbackPingAddress": ")" + kFallback + R"("})");
        auto sdk = std::make_unique<Sdk::LocalNetwork>(settings);
        net = sdk.get();
        Sdk::SdkRegistry::Get().Install(std::move(sdk));
    }
    // Initialize gets a null context, as the cycles do without one. Queue scripts before this
    // call, because it already sends the first ping.
    NetworkManager* StartManager() {
        manager = GameObject::Create("NetworkManager")->AddComponent<NetworkManager>();
        manager->Initialize(nullptr);
        return manager;
    }
    // Queues the replies per address in the order of the cycles. The fallback's queue advances
    // only in cycles that have a fallback entry.
    void Script(const std::vector<Cycle>& cycles) {
        for (const Cycle& c : cycles) {
            net->ScriptPing(kPrimary, c.primary);
            if (c.fallback) net->ScriptPing(kFallback, *c.fallback);
        }
    }
    // Runs until `count` cycles have been recorded (the next one has begun).
    void RunCycles(int count) {
        // Strictly greater: for `count` 1 it waits for the second primary ping, which goes out
        // after the first cycle was recorded and its pause has passed. The limit is 36000 frames,
        // ten minutes of frame time. A failure here ends this helper but not the calling test.
        ASSERT_TRUE(host->RunUntil([&] { return net->PingCount(kPrimary) > count; }, 60 * 60 * 10))
            << "only " << net->PingCount(kPrimary) << " cycles began";
    }
    // Seconds of frames at the fixture's 1/60 s.
    void RunSeconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    Sdk::LocalNetwork* net = nullptr;
    NetworkManager* manager = nullptr;
};

// Scripted cycles with the state expected after the last of them. `ping` averages answers alone,
// while `measured` also counts unanswered cycles, as zero.
struct CycleCase {
    const char* name;
    std::vector<Cycle> cycles;
    float ping;
    float measured;
    bool connected;
    bool persistent;
    int fallbackPings;
    // GoogleTest finds this friend by argument lookup and prints the case's name instead of its
    // raw bytes.
    friend void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }
};

class NetworkManagerCycles : public NetworkManagerTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(NetworkManagerCycles, AnswersAreAveragedIntoTheConnectionState) {
    const CycleCase& c = GetParam();
    Script(c.cycles);
    StartManager();
    // One more primary ping is under way afterwards, but its result is not in the figures yet.
    RunCycles(static_cast<int>(c.cycles.size()));
    EXPECT_FLOAT_EQ(manager->Ping(), c.ping);
    EXPECT_FLOAT_EQ(manager->ConfirmedPing(), c.ping);
    EXPECT_FLOAT_EQ(manager->MeasuredPing(), c.measured);
    EXPECT_EQ(manager->IsNetworkConnected(), c.connected);
    EXPECT_EQ(manager->IsNetworkPersistent(), c.persistent);
    EXPECT_EQ(net->PingCount(kFallback), c.fallbackPings);
}

// Ping is the mean of the last five answers: of 10 to 60 the 10 drops out, and 200 / 5 is 40. The
// measured ping is the mean of the last three cycles with unanswered ones as 0: (40 + 50 + 60) / 3
// is 50, and (30 + 60 + 0) / 3 is 30. Connected follows the latest cycle, persistent needs a
// measured ping above 0. Hence one lost cycle leaves the connection persistent, three do not, and
// an answer of 0 ms connects without being persistent. Without any answer ping stays at -1.
INSTANTIATE_TEST_SUITE_P(
    Table, NetworkManagerCycles,
    ::testing::Values(
        CycleCase{"primaryAnswers", {Answer(20)}, 20.0f, 20.0f, true, true, 0},
        CycleCase{"fallbackAnswersAfterASilentPrimary", {FallbackAnswer(35)}, 35.0f, 35.0f, true, true, 1},
        CycleCase{"fallbackAnswersAfterAnUnreachablePrimary",
                  {{PingScript::Unreachable(10), PingScript::Reply(35)}},
                  35.0f,
                  35.0f,
                  true,
                  true,
                  1},
        CycleCase{"bothSilentBeforeAnyAnswer", {Unanswered()}, -1.0f, 0.0f, false, false, 1},
        CycleCase{"bothUnreachable",
                  {{PingScript::Unreachable(5), PingScript::Unreachable(5)}},
                  -1.0f,
                  0.0f,
                  false,
                  false,
                  1},
        CycleCase{"theLastFiveAnswersOfSix",
                  {Answer(10), Answer(20), Answer(30), Answer(40), Answer(50), Answer(60)},
                  40.0f,
                  50.0f,
                  true,
                  true,
                  0},
        CycleCase{"oneUnansweredAfterTwoAnswers", {Answer(30), Answer(60), Unanswered()}, 45.0f, 30.0f, false, true, 1},
        CycleCase{"threeUnansweredKeepThePing",
                  {Answer(30), Answer(60), Unanswered(), Unanswered(), Unanswered()},
                  45.0f,
                  0.0f,
                  false,
                  false,
                  3},
        CycleCase{"aZeroMillisecondAnswerCountsButIsNotPersistent", {Answer(0)}, 0.0f, 0.0f, true, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkManagerTest, BeforeTheFirstCycleEndsNothingIsKnown) {
    Script({Unanswered()});
    StartManager();
    // Less than the four seconds the primary is given, so no cycle has ended. The measured ping is
    // still -1 here, whereas an unanswered first cycle would make it 0.
    RunSeconds(3.0);
    EXPECT_EQ(manager->Ping(), -1.0f);
    EXPECT_EQ(manager->MeasuredPing(), -1.0f);
    EXPECT_FALSE(manager->IsNetworkConnected());
    EXPECT_FALSE(manager->IsNetworkPersistent());
}

TEST_F(NetworkManagerTest, ASilentPrimaryIsGivenUpAfterFourSecondsAndCyclesPauseOneSecond) {
    Script({FallbackAnswer(35), Answer(20)});
    StartManager();
    EXPECT_EQ(net->PingCount(kPrimary), 1) << "the first cycle starts in Initialize";
    RunSeconds(3.9);
    EXPECT_EQ(net->PingCount(kFallback), 0);
    RunSeconds(0.2);
    EXPECT_EQ(net->PingCount(kFallback), 1);
    RunSeconds(0.5);  // the answer came after 35 ms: the pause runs
    EXPECT_EQ(net->PingCount(kPrimary), 1);
    EXPECT_TRUE(manager->IsNetworkConnected());
    RunSeconds(0.6);
    EXPECT_EQ(net->PingCount(kPrimary), 2);
}

TEST_F(NetworkManagerTest, CyclesGoOnWhileTheGameIsPaused) {
    Script({Unanswered(), Answer(25)});
    StartManager();
    // With game time stopped, both the wait for a silent ping and the pause between cycles have to
    // run on unscaled time, or RunCycles would reach its limit.
    Time::SetTimeScale(0.0f);
    RunCycles(2);
    EXPECT_TRUE(manager->IsNetworkConnected());
    EXPECT_FLOAT_EQ(manager->Ping(), 25.0f);
}

TEST_F(NetworkManagerTest, CyclesEndWithTheManagersObject) {
    StartManager();
    RunCycles(2);
    Object::Destroy(manager->GetGameObject());
    // The object is gone after this frame, so from here on the test asks the network and no longer
    // touches `manager`.
    Frames(1);
    const int pings = net->PingCount(kPrimary);
    RunSeconds(5.0);
    EXPECT_EQ(net->PingCount(kPrimary), pings);
}

TEST_F(NetworkManagerTest, InitializeStartsTheCyclesOnce) {
    StartManager();
    manager->Initialize(nullptr);
    // Shorter than the one-second pause, so a second ping could come only from a second run of
    // cycles.
    RunSeconds(0.5);
    EXPECT_EQ(net->PingCount(kPrimary), 1);
}

TEST_F(NetworkManagerTest, WithoutASettingsFileTheDefaultAddressesArePinged) {
    // Removes the file the fixture's constructor wrote. Its absence is a normal case and must not
    // log an error.
    std::filesystem::remove(assets.Path() / "settings/NetworkSettings.json");
    StartManager();
    const NetworkSettings defaults;
    EXPECT_EQ(manager->PrimaryPingAddress(), defaults.primaryPingAddress);
    EXPECT_EQ(net->PingCount(defaults.primaryPingAddress), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(NetworkManagerTest, AnAddressThatIsNotNumericIsLoggedAndReplacedByItsDefault) {
    // The addresses are checked one by one: the bad primary falls back to its default while the
    // valid fallback is kept.
    WriteAsset("settings/NetworkSettings.json",
               R"({"primaryPingAddress": "-c 1 example.org", "fallbackPingAddress": "203.0.113.9"})");
    StartManager();
    EXPECT_EQ(manager->PrimaryPingAddress(), NetworkSettings{}.primaryPingAddress);
    EXPECT_EQ(manager->FallbackPingAddress(), "203.0.113.9");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "-c 1 example.org"));
}

TEST_F(NetworkManagerTest, ABrokenSettingsFileIsLoggedAndTheDefaultsServe) {
    // The text breaks off after the colon, so it cannot be parsed. Both addresses take their
    // defaults, with a single error for the whole file.
    WriteAsset("settings/NetworkSettings.json", R"({"primaryPingAddress": )");
    StartManager();
    EXPECT_EQ(manager->PrimaryPingAddress(), NetworkSettings{}.primaryPingAddress);
    EXPECT_EQ(manager->FallbackPingAddress(), NetworkSettings{}.fallbackPingAddress);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

class NetworkManagerHostStateTest : public NetworkManagerTest {
protected:
    // Static, because it supplies the base constructor's argument before this object's own part
    // exists.
    static Sdk::LocalNetworkSettings NoRoute() {
        Sdk::LocalNetworkSettings settings;
        settings.RouteTablePath = "/nonexistent/route";  // no route table: the host is offline
        return settings;
    }
    NetworkManagerHostStateTest() : NetworkManagerTest(NoRoute()) {}
};

// The network reports the host as reachable until StartManager applies the setting, and from then
// on it reports the host's real state, here offline.
TEST_F(NetworkManagerHostStateTest, TheHostReachabilitySettingMakesTheStandInFollowTheHost) {
    WriteAsset("settings/NetworkSettings.json",
               std::string(R"({"hostReachability": true, "primaryPingAddress": ")") + kPrimary + R"("})");
    EXPECT_NE(net->InternetReachability(), Sdk::NetworkReachability::NotReachable) << "the desktop default";
    StartManager();
    EXPECT_EQ(net->InternetReachability(), Sdk::NetworkReachability::NotReachable);
    RunCycles(1);
    EXPECT_FALSE(manager->IsNetworkConnected()) << "pings go unanswered while the host is offline";
}

// Takes the shipped files through the real boot. It fails, rather than skips, when the environment
// variable with the assets folder is not set.
TEST_F(NetworkManagerTest, TheShippedSettingsBuildTheManagerWithNumericAddresses) {
    const char* shipped = std::getenv("VESSIN_ASSETS");
    ASSERT_NE(shipped, nullptr);
    // A file that cannot be opened yields an empty text.
    const auto read = [&](const char* file) {
        std::ifstream in(std::filesystem::path(shipped) / file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    // Must come before the filter below, which keeps a manager if the catalog has a template for
    // its key.
    FrameworkAssets::Register(Catalog());
    // The game's own managers are not the framework's to build: keep the framework's, in their order.
    Json settings;
    ASSERT_TRUE(ParseJson(read("settings/ProjectSettings.json"), settings));
    Json frameworkOnly = Json::array();
    for (const auto& key : settings["managerSettings"]["_managers"])
        if (Catalog().Find(key.get<std::string>())) frameworkOnly.push_back(key);
    settings["managerSettings"]["_managers"] = frameworkOnly;
    WriteAsset("settings/ProjectSettings.json", DumpJson(settings));
    // Replaces the fixture's test addresses with the shipped ones.
    WriteAsset("settings/NetworkSettings.json", read("settings/NetworkSettings.json"));

    Scene* boot = AssetSystem::Current().LoadSceneAsync(FrameworkAssets::BootScene, true).WaitForCompletion();
    AssetSystem::Current().MarkPersistent(boot);
    Context* context = Context::Instance();
    ASSERT_NE(context, nullptr) << Context::BootError();
    NetworkManager* built = context->GetNetworkManager();
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(NetworkSettings::IsNumericAddress(built->PrimaryPingAddress()));
    EXPECT_TRUE(NetworkSettings::IsNumericAddress(built->FallbackPingAddress()));
    EXPECT_NE(built->PrimaryPingAddress(), built->FallbackPingAddress());
    // Also shows that the shipped addresses were used: an address replaced by its default would
    // have been logged as an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
