#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/sdk/INetworkSdk.h"
#include "engine/sdk/SdkCallLog.h"

namespace Engine::Sdk {

enum class ReachabilityMode {
    // Always reachable through the local network: a desktop player without internet can still play.
    AlwaysReachable,
    // The host's own state: reachable while it has a default route.
    HostState,
};

// How one ping ends.
struct PingScript {
    enum class Kind { Reply, Silent, Unreachable } What = Kind::Reply;
    int Milliseconds = 20;  // the reply time, or how long finding out "unreachable" takes

    static PingScript Reply(int ms) { return {Kind::Reply, ms}; }
    static PingScript Silent() { return {Kind::Silent, 0}; }
    static PingScript Unreachable(int ms = 0) { return {Kind::Unreachable, ms}; }
};

struct LocalNetworkSettings {
    ReachabilityMode Mode = ReachabilityMode::AlwaysReachable;
    // Where the host's routes are read in HostState mode.
    std::string RouteTablePath = "/proc/net/route";
    // An unscripted ping while reachable; silent while not.
    PingScript DefaultPing = PingScript::Reply(20);
};

// Pings and reachability on the desktop and in tests. No packet is sent: pings answer as scripted, after their
// reply time of real time (a frame at least).
class LocalNetwork : public INetworkSdk {
public:
    explicit LocalNetwork(LocalNetworkSettings settings = {});

    std::shared_ptr<PingRequest> StartPing(const std::string& address) override;
    NetworkReachability InternetReachability() const override;

    // ---- test driver
    // The next pings to `address` end as scripted, in order.
    void ScriptPing(const std::string& address, PingScript script);
    void SetDefaultPing(PingScript script) { _settings.DefaultPing = script; }
    // Overrides the mode's answer until cleared with none.
    void ScriptReachability(std::optional<NetworkReachability> reachability) { _scripted = reachability; }
    void SetMode(ReachabilityMode mode) { _settings.Mode = mode; }
    // The host's state read from a route table (the Linux /proc/net/route format).
    static NetworkReachability ReachabilityFromRouteTable(const std::string& table);
    int PingCount(const std::string& address) const;
    const SdkCallLog& CallLog() const { return _calls; }

private:
    LocalNetworkSettings _settings;
    std::optional<NetworkReachability> _scripted;
    std::map<std::string, std::deque<PingScript>> _pingScripts;
    std::map<std::string, int> _pingCounts;
    SdkCallLog _calls;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Engine::Sdk
