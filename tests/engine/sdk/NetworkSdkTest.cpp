/*
 * Checks the simulated network: pings that answer after a set time, stay silent or fail, and the
 * reachability state reported next to them. Answers depend on frames passing, so a test starts a
 * ping, advances with Frames and then asks the request whether it is done. Reachability comes from
 * a script, from the desktop default or, in HostState mode, from a route table file that the tests
 * write themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/sdk/LocalNetwork.h"
#include "engine/sdk/SdkFixture.h"

using namespace Engine;
using namespace Engine::Sdk;

namespace {

class NetworkSdkTest : public Testing::SdkFixture {};

TEST_F(NetworkSdkTest, PingIsAnsweredAfterItsTimeOrStaysSilent) {
    LocalNetwork net;
    // Scripts for one address queue up, and each StartPing takes the next one. The three pings to
    // this address below therefore reply, stay silent and fail, in that order.
    net.ScriptPing("1.1.1.1", PingScript::Reply(50));
    net.ScriptPing("1.1.1.1", PingScript::Silent());
    net.ScriptPing("1.1.1.1", PingScript::Unreachable());

    auto answered = net.StartPing("1.1.1.1");
    EXPECT_FALSE(answered->IsDone());
    EXPECT_LT(answered->Time(), 0);
    Frames(2);  // 33 ms
    EXPECT_FALSE(answered->IsDone());
    Frames(1);  // 50 ms
    ASSERT_TRUE(answered->IsDone());
    EXPECT_EQ(answered->Time(), 50);

    auto silent = net.StartPing("1.1.1.1");
    Frames(5 * 60);
    EXPECT_FALSE(silent->IsDone()) << "a ping that gets no answer times out on the caller's side";
    EXPECT_LT(silent->Time(), 0);

    auto unreachable = net.StartPing("1.1.1.1");
    Frames(1);
    // Done together with a negative time means failure, while a silent ping is never done at all.
    // Callers have to check both values.
    EXPECT_TRUE(unreachable->IsDone());
    EXPECT_LT(unreachable->Time(), 0);

    // An address without a script replies after 20 ms. One frame is about 17 ms, so it takes two.
    auto byDefault = net.StartPing("8.8.8.8");
    Frames(2);
    EXPECT_TRUE(byDefault->IsDone());
    EXPECT_EQ(byDefault->Time(), 20);
    EXPECT_EQ(net.PingCount("1.1.1.1"), 3);
}

TEST_F(NetworkSdkTest, AbandonedPingIsNeverTouchedAgain) {
    LocalNetwork net;
    auto ping = net.StartPing("9.9.9.9");
    // A weak pointer watches the request without keeping it alive. It expires only if the network
    // holds no owning reference to a ping its caller has dropped.
    std::weak_ptr<PingRequest> weak = ping;
    ping.reset();
    Frames(5);
    EXPECT_TRUE(weak.expired());
}

TEST_F(NetworkSdkTest, DesktopDefaultIsReachableAndScriptedStatesOverrideIt) {
    LocalNetwork net;
    EXPECT_EQ(net.InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    net.ScriptReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(net.InternetReachability(), NetworkReachability::NotReachable);
    auto ping = net.StartPing("8.8.8.8");
    Frames(60);
    EXPECT_FALSE(ping->IsDone()) << "no answer without a network";
    net.ScriptReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(net.InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    // An empty value removes the script, and the desktop default applies again.
    net.ScriptReachability(std::nullopt);
    EXPECT_EQ(net.InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

struct RouteCase {
    const char* name;
    const char* table;  // nullptr: no route file
    NetworkReachability expected;
    friend void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }
};

constexpr const char* Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

class HostReachabilityCases : public NetworkSdkTest, public ::testing::WithParamInterface<RouteCase> {};

// The file is written before the network is built. For the noFile case nothing is written, so the
// path leads nowhere and the state must be NotReachable.
TEST_P(HostReachabilityCases, HostStateFollowsTheDefaultRoute) {
    LocalNetworkSettings settings;
    settings.Mode = ReachabilityMode::HostState;
    settings.RouteTablePath = (dataDir / "route").string();
    if (GetParam().table) WriteData("route", std::string(Header) + GetParam().table);
    LocalNetwork net(settings);
    EXPECT_EQ(net.InternetReachability(), GetParam().expected);
}

// The rows differ in what decides the result. "carrier" is "ethernet" with another interface name,
// "routeDown" is "ethernet" with Flags 0002 in place of 0003, and "localOnly" has a Destination
// other than zero, so it is no default route.
INSTANTIATE_TEST_SUITE_P(
    Table, HostReachabilityCases,
    ::testing::Values(RouteCase{"ethernet", "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",
                                NetworkReachability::ReachableViaLocalAreaNetwork},
                      RouteCase{"carrier", "wwan0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",
                                NetworkReachability::ReachableViaCarrierDataNetwork},
                      RouteCase{"localOnly", "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
                                NetworkReachability::NotReachable},
                      RouteCase{"routeDown", "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n",
                                NetworkReachability::NotReachable},
                      RouteCase{"noFile", nullptr, NetworkReachability::NotReachable}),
    [](const auto& info) { return std::string(info.param.name); });

// The route file does not exist, so the host counts as offline. 30 frames are about 500 ms, well
// past the 20 ms of a default reply.
TEST_F(NetworkSdkTest, HostStateWithoutRouteSilencesUnscriptedPings) {
    LocalNetworkSettings settings;
    settings.Mode = ReachabilityMode::HostState;
    settings.RouteTablePath = (dataDir / "none").string();
    LocalNetwork net(settings);
    auto ping = net.StartPing("8.8.8.8");
    Frames(30);
    EXPECT_FALSE(ping->IsDone());
}

}  // namespace
