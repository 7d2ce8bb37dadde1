/*
 * Checks how the connection checker reaches a result and what it does with it. A check asks the
 * reachability first and then, if the booted context has a live network manager, whether that
 * manager has had a usable answer. The result goes to the handlers first and then to the failure
 * counts, which a success sets back to zero. The checker is a single shared instance that finishes
 * initialising once a context is published, so most tests boot a context before they fetch it, and
 * the others show what happens when that order is turned round.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/sdk/LocalNetwork.h"
#include "engine/sdk/SdkRegistry.h"
#include "framework/core/Context.h"
#include "framework/services/FrameworkAssets.h"
#include "framework/services/NetworkManager.h"
#include "framework/services/NetworkSettings.h"
#include "game/app/NetworkConnectionChecker.h"
#include "support/FrameworkFixture.h"

using namespace BrelFramework::Fw;
using Engine::Sdk::NetworkReachability;
using Engine::Sdk::PingScript;
using CheckKind = ConnectionCheckKind;
using Result = ConnectionCheckResult;

namespace {

class NetworkConnectionCheckerTest : public Testing::FrameworkFixture {
protected:
    NetworkConnectionCheckerTest() {
        // The instance outlives a single test, so counts, handlers and the initialised state of an
        // earlier one are dropped first.
        NetworkConnectionChecker::ResetInstance();
        FrameworkAssets::Register(Catalog());
        auto sdk = std::make_unique<Engine::Sdk::LocalNetwork>();
        // The registry takes ownership in the next step. The raw pointer is kept for scripting and
        // is good for as long as the registry holds this network.
        net = sdk.get();
        Engine::Sdk::SdkRegistry::Get().Install(std::move(sdk));
    }
    // Handlers added by a test capture the fixture or the test's locals, so they must not stay in
    // the shared instance after the test ends.
    ~NetworkConnectionCheckerTest() override { NetworkConnectionChecker::ResetInstance(); }

    // Boots a context whose managers are the network manager, or none.
    Context* Boot(bool withNetworkManager) {
        // The settings name the managers to create and must be written before the Context
        // component is added, which is when the boot reads them. The result is null if the boot
        // fails.
        WriteProjectSettings(withNetworkManager ? std::vector<std::string>{FrameworkAssets::NetworkManagerKey}
                                                : std::vector<std::string>{});
        Engine::GameObject::Create("Context")->AddComponent<Context>();
        return Context::Instance();
    }
    // Runs until the network manager has recorded `count` cycles.
    void RunCycles(int count) {
        // One ping more than `count` means that many cycles have ended: for 2 it waits until the
        // third ping goes out. A failed ASSERT leaves this helper but not the calling test.
        ASSERT_TRUE(host->RunUntil([&] { return net->PingCount(primary) > count; }, 60 * 60));
    }
    // Silences both addresses, since an answer from the fallback would count as well. A reply
    // scripted earlier is still given first, and the silence follows it.
    void Unanswered() {
        net->ScriptPing(primary, PingScript::Silent());
        net->ScriptPing(fallback, PingScript::Silent());
    }
    void Offline() { net->ScriptReachability(NetworkReachability::NotReachable); }
    // Records every report the handlers hear.
    void Listen() {
        NetworkConnectionChecker::Instance().OnCheckResult.Add(
            [this](CheckKind kind, Result result) { heard.emplace_back(kind, result); });
    }
    // Tells a missing entry, -1, from one that was reset, 0. The tests rely on this because a
    // success clears the numbers but keeps the entries.
    static int Count(const ConnectionFailureStats& stats, CheckKind kind, Result result) {
        auto counter = stats.Counters.find(kind);
        if (counter == stats.Counters.end()) return -1;
        auto count = counter->second.Counts.find(result);
        return count == counter->second.Counts.end() ? -1 : count->second;
    }

    Engine::Sdk::LocalNetwork* net = nullptr;
    // Taken from default settings, so the scripts follow the addresses the manager really pings if
    // those defaults change.
    const std::string primary = NetworkSettings{}.primaryPingAddress;
    const std::string fallback = NetworkSettings{}.fallbackPingAddress;
    std::vector<std::pair<CheckKind, Result>> heard;
};

// How the network manager stands when the check is made.
enum class Manager { Absent, BeforeAnyAnswer, AnsweredThenSilent, ZeroThenSilent, Answering };

// One row of the decision table: whether the device is reachable, how the manager stands, and the
// result the check must report.
struct DecisionCase {
    const char* name;
    bool reachable;
    Manager manager;
    Result expected;
    friend void PrintTo(const DecisionCase& c, std::ostream* os) { *os << c.name; }
};

class CheckerDecision : public NetworkConnectionCheckerTest, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(CheckerDecision, ReachabilityFirstThenTheNetworkManager) {
    const DecisionCase& c = GetParam();
    // The pings are scripted before the boot because the manager starts pinging once it exists.
    switch (c.manager) {
        case Manager::Absent:
            break;
        case Manager::BeforeAnyAnswer:
            net->ScriptPing(primary, PingScript::Silent());
            break;
        case Manager::AnsweredThenSilent:
            net->ScriptPing(primary, PingScript::Reply(30));
            Unanswered();
            break;
        case Manager::ZeroThenSilent:
            // An answer of 0 is not a usable one: with nothing else received, the check fails as
            // if the manager had never been answered.
            net->ScriptPing(primary, PingScript::Reply(0));
            Unanswered();
            break;
        case Manager::Answering:
            net->ScriptPing(primary, PingScript::Reply(30));
            break;
    }
    ASSERT_NE(Boot(c.manager != Manager::Absent), nullptr) << Context::BootError();
    // Two cycles are the answered one and the silent one after it. In the BeforeAnyAnswer case no
    // cycle is run, so the manager has nothing recorded yet.
    if (c.manager == Manager::AnsweredThenSilent || c.manager == Manager::ZeroThenSilent) RunCycles(2);
    if (c.manager == Manager::Answering) RunCycles(1);
    // Done after the cycles, so the manager already holds a good answer when the device goes
    // offline, and the failure can come from the reachability alone.
    if (!c.reachable) Offline();

    NetworkConnectionChecker& checker = NetworkConnectionChecker::Instance();
    EXPECT_TRUE(checker.IsInitialized()) << "the context is published: the run ends inside Instance";
    Listen();
    EXPECT_EQ(checker.Check(CheckKind::ConnectionCheck), c.expected == Result::Success);
    // One check gives exactly one report, and its return value is true for Success alone.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], std::make_pair(CheckKind::ConnectionCheck, c.expected));
}

// The row with an old answer succeeds: a reply of 30 in the first cycle still counts after a
// silent second one. The unreachable rows fail with or without a manager, since reachability is
// asked first.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckerDecision,
    ::testing::Values(
        DecisionCase{"unreachableWinsOverAGoodPing", false, Manager::Answering, Result::FailReachability},
        DecisionCase{"unreachableWithoutManager", false, Manager::Absent, Result::FailReachability},
        DecisionCase{"reachableWithoutManager", true, Manager::Absent, Result::Success},
        DecisionCase{"reachableBeforeTheFirstAnswer", true, Manager::BeforeAnyAnswer, Result::FailNetworkManager},
        DecisionCase{"reachableWithAnOldAnswerAndASilentLastCycle", true, Manager::AnsweredThenSilent, Result::Success},
        DecisionCase{"reachableWithOnlyAZeroAnswerAndASilentLastCycle", true, Manager::ZeroThenSilent,
                     Result::FailNetworkManager},
        DecisionCase{"reachableAndAnswering", true, Manager::Answering, Result::Success}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkConnectionCheckerTest, BeforeTheContextIsPublishedReachabilityAloneDecides) {
    // With a manager this silence would make the check fail. Before the boot there is no manager
    // to ask, so the check still succeeds.
    net->ScriptPing(primary, PingScript::Silent());
    NetworkConnectionChecker& checker = NetworkConnectionChecker::Instance();
    EXPECT_FALSE(checker.IsInitialized());
    EXPECT_TRUE(checker.Check(CheckKind::Boot));
    Offline();
    EXPECT_FALSE(checker.Check(CheckKind::Boot));

    // Removes the scripted state, which makes the network reachable again. The failure at the end
    // can then come only from the manager.
    net->ScriptReachability(std::nullopt);
    ASSERT_NE(Boot(true), nullptr);
    Frames(1);  // the waiting run resumes in the frame update after publication
    EXPECT_TRUE(checker.IsInitialized());
    EXPECT_FALSE(checker.Check(CheckKind::Boot)) << "now the manager, which has had no answer, is asked too";
}

TEST_F(NetworkConnectionCheckerTest, ADestroyedNetworkManagerIsPassedOver) {
    net->ScriptPing(primary, PingScript::Silent());
    Context* context = Boot(true);
    ASSERT_NE(context, nullptr);
    NetworkConnectionChecker& checker = NetworkConnectionChecker::Instance();
    // Shows first that the unanswered manager makes the check fail. After its destruction the same
    // check succeeds with nothing else changed, so the checker must look at whether the manager is
    // still alive.
    EXPECT_FALSE(checker.Check(CheckKind::ConnectionCheck));
    Engine::Object::Destroy(context->GetNetworkManager()->GetGameObject());
    Frames(1);
    EXPECT_TRUE(checker.Check(CheckKind::ConnectionCheck));
}

TEST_F(NetworkConnectionCheckerTest, FailuresAreCountedByKindUntilTheNextSuccess) {
    // Without a manager the reachability decides alone, so the Check further down is a sure
    // success.
    ASSERT_NE(Boot(false), nullptr);
    NetworkConnectionChecker& checker = NetworkConnectionChecker::Instance();
    checker.ReportCheckResult(CheckKind::ConnectionCheck, Result::FailReachability);
    checker.ReportCheckResult(CheckKind::ConnectionCheck, Result::FailReachability);
    checker.ReportCheckResult(CheckKind::Resume, Result::FailNetworkManager);
    // A reference to the live record, so the expectations after the success see the reset values
    // without fetching it again.
    const ConnectionFailureStats& stats = checker.FailureStats();
    EXPECT_EQ(Count(stats, CheckKind::ConnectionCheck, Result::FailReachability), 2);
    EXPECT_EQ(Count(stats, CheckKind::Resume, Result::FailNetworkManager), 1);
    EXPECT_EQ(stats.Counters.at(CheckKind::ConnectionCheck).TotalCount, 2);
    EXPECT_EQ(stats.TotalCount, 3);

    // A success of one kind clears the counts of every kind: the Resume failure goes back to 0
    // although no Resume check succeeded.
    EXPECT_TRUE(checker.Check(CheckKind::ConnectionCheck));
    EXPECT_EQ(stats.Counters.size(), 2u) << "entries stay";
    EXPECT_EQ(Count(stats, CheckKind::ConnectionCheck, Result::FailReachability), 0);
    EXPECT_EQ(Count(stats, CheckKind::Resume, Result::FailNetworkManager), 0);
    EXPECT_EQ(stats.Counters.at(CheckKind::ConnectionCheck).TotalCount, 0);
    EXPECT_EQ(stats.Counters.at(CheckKind::Resume).TotalCount, 0);
    EXPECT_EQ(stats.TotalCount, 0);
}

TEST_F(NetworkConnectionCheckerTest, ReportedResultsReachTheHandlersAndNoneAndFailAdCountAsFailures) {
    ASSERT_NE(Boot(false), nullptr);
    NetworkConnectionChecker& checker = NetworkConnectionChecker::Instance();
    Listen();
    EXPECT_FALSE(checker.ReportCheckResult(CheckKind::Event, Result::FailAd));
    // None is no neutral value here: it returns false and is recorded like any other failure.
    EXPECT_FALSE(checker.ReportCheckResult(CheckKind::Ad, Result::None));
    EXPECT_TRUE(checker.ReportCheckResult(CheckKind::Ad, Result::Success));
    EXPECT_EQ(heard, (std::vector<std::pair<CheckKind, Result>>{{CheckKind::Event, Result::FailAd},
                                                                {CheckKind::Ad, Result::None},
                                                                {CheckKind::Ad, Result::Success}}));
    // `at` throws on a missing key, so this also proves that the entry outlived the reset.
    EXPECT_EQ(checker.FailureStats().Counters.at(CheckKind::Event).Counts.at(Result::FailAd), 0)
        << "reset by the success";
    EXPECT_EQ(checker.FailureStats().Counters.count(CheckKind::Ad), 1u);
}

TEST_F(NetworkConnectionCheckerTest, HandlersRunInTheOrderAddedAndMayRemoveThemselves) {
    ASSERT_NE(Boot(false), nullptr);
    NetworkConnectionChecker& checker = NetworkConnectionChecker::Instance();
    std::vector<std::string> calls;
    // Declared before the handler because Add returns the id only after the lambda, which needs
    // it, has been built. The reference capture lets the handler read the id when it runs.
    Engine::Event<CheckKind, Result>::Id first = 0;
    first = checker.OnCheckResult.Add([&](CheckKind, Result) {
        calls.push_back("first");
        checker.OnCheckResult.Remove(first);
    });
    checker.OnCheckResult.Add([&](CheckKind, Result) { calls.push_back("second"); });
    checker.Check(CheckKind::Boot);
    checker.Check(CheckKind::ConnectionCheck);
    // The removal happens while the handlers are being called and must not make the list skip
    // "second", which is why it appears after "first" in the first check and alone in the next.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
}

// Handlers are called before the failure is recorded. An exception therefore reaches the caller,
// skips the handlers after it and leaves the counts as they were.
TEST_F(NetworkConnectionCheckerTest, AThrowingHandlerEndsTheReportBeforeTheCounts) {
    ASSERT_NE(Boot(false), nullptr);
    NetworkConnectionChecker& checker = NetworkConnectionChecker::Instance();
    bool later = false;
    checker.OnCheckResult.Add([](CheckKind, Result) { throw std::runtime_error("handler failed"); });
    checker.OnCheckResult.Add([&](CheckKind, Result) { later = true; });
    EXPECT_THROW(checker.ReportCheckResult(CheckKind::Event, Result::FailAd), std::runtime_error);
    EXPECT_FALSE(later);
    EXPECT_EQ(checker.FailureStats().TotalCount, 0);
}

TEST_F(NetworkConnectionCheckerTest, NextSuccessCallbacksRunOnceAtTheFirstSuccess) {
    ASSERT_NE(Boot(false), nullptr);
    NetworkConnectionChecker& checker = NetworkConnectionChecker::Instance();
    int runs = 0;
    checker.OnNextSuccess.Add([&] { ++runs; });
    // A failure neither runs nor drops the waiting callback.
    Offline();
    checker.Check(CheckKind::ConnectionCheck);
    EXPECT_EQ(runs, 0);
    net->ScriptReachability(std::nullopt);
    checker.Check(CheckKind::ConnectionCheck);
    checker.Check(CheckKind::ConnectionCheck);
    EXPECT_EQ(runs, 1);
    // The callback is taken off the list when it has run, so the second success finds nothing to
    // call.
    EXPECT_EQ(checker.OnNextSuccess.Count(), 0u);
}

TEST_F(NetworkConnectionCheckerTest, EveryAccessBeforeInitialisationStartsARunThatDropsTheCounts) {
    NetworkConnectionChecker& checker = NetworkConnectionChecker::Instance();
    // Goes through the kept reference on purpose: calling Instance again at this point would
    // itself clear the count.
    checker.ReportCheckResult(CheckKind::Boot, Result::FailReachability);
    EXPECT_EQ(checker.FailureStats().TotalCount, 1);
    EXPECT_EQ(&NetworkConnectionChecker::Instance(), &checker);
    EXPECT_EQ(checker.FailureStats().TotalCount, 0) << "a second run began with an empty record";
    EXPECT_TRUE(checker.FailureStats().Counters.empty());

    ASSERT_NE(Boot(false), nullptr);
    // Lets the runs waiting for the context resume and finish. From then on Instance merely
    // returns the checker, so the failure recorded next stays counted.
    Frames(1);
    EXPECT_TRUE(checker.IsInitialized());
    checker.ReportCheckResult(CheckKind::Boot, Result::FailReachability);
    NetworkConnectionChecker::Instance();
    EXPECT_EQ(checker.FailureStats().TotalCount, 1) << "an initialised checker starts nothing";
}

// At 2147483647 the next failure gives -2147483648. Signed overflow is undefined in C++, so Record
// needs an addition that wraps by definition.
TEST(ConnectionFailureStatsTest, CountsWrapInsteadOfOverflowing) {
    ConnectionFailureStats stats;
    stats.Record(CheckKind::Ad, Result::FailAd);
    stats.TotalCount = std::numeric_limits<std::int32_t>::max();
    stats.Counters[CheckKind::Ad].Counts[Result::FailAd] = std::numeric_limits<std::int32_t>::max();
    stats.Record(CheckKind::Ad, Result::FailAd);
    EXPECT_EQ(stats.TotalCount, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(stats.Counters[CheckKind::Ad].Counts[Result::FailAd], std::numeric_limits<std::int32_t>::min());
    // The total of the kind was not set to the maximum, so it simply goes from 1 to 2: the three
    // numbers are counted separately and none is derived from another.
    EXPECT_EQ(stats.Counters[CheckKind::Ad].TotalCount, 2);
}

}  // namespace
