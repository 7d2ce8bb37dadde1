/*
 * Answers reachability and ping requests without sending a packet. A scripted reachability beats
 * the configured mode, and the mode decides between a fixed answer and the host's route table.
 * StartPing picks how the ping ends, then posts the completion to SdkDispatcher, so a request is
 * returned before it is completed.
 */
#include "engine/sdk/LocalNetwork.h"

#include <sstream>

#include "engine/sdk/SdkDispatcher.h"
#include "engine/sdk/SdkFiles.h"

namespace Engine::Sdk {

const char* NetworkReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

LocalNetwork::LocalNetwork(LocalNetworkSettings settings) : _settings(std::move(settings)) {}

// A row counts when its destination is 00000000 (the default route), the up bit is set and the
// interface isn't loopback. Flags are hexadecimal: "0003" has bit 0x1 and counts, "0002" doesn't.
// An empty table or one with no such row gives NotReachable.
NetworkReachability LocalNetwork::ReachabilityFromRouteTable(const std::string& table) {
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line);  // header
    NetworkReachability best = NetworkReachability::NotReachable;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flagsText;
        if (!(fields >> iface >> destination >> gateway >> flagsText)) continue;
        unsigned long flags = 0;
        try {
            flags = std::stoul(flagsText, nullptr, 16);
        } catch (const std::exception&) {
            // One malformed row is skipped so that the rows after it still count.
            continue;
        }
        constexpr unsigned long RouteUp = 0x1;
        if (destination != "00000000" || !(flags & RouteUp) || iface == "lo") continue;
        const bool carrier = iface.rfind("wwan", 0) == 0 || iface.rfind("rmnet", 0) == 0 || iface.rfind("ppp", 0) == 0;
        // A local network wins over a carrier one whatever the row order, so the first such row
        // ends the search while a carrier row is only remembered.
        if (!carrier) return NetworkReachability::ReachableViaLocalAreaNetwork;
        best = NetworkReachability::ReachableViaCarrierDataNetwork;
    }
    return best;
}

NetworkReachability LocalNetwork::InternetReachability() const {
    if (_scripted) return *_scripted;
    if (_settings.Mode == ReachabilityMode::AlwaysReachable) return NetworkReachability::ReachableViaLocalAreaNetwork;
    const auto table = SdkFiles::ReadText(_settings.RouteTablePath);
    return table ? ReachabilityFromRouteTable(*table) : NetworkReachability::NotReachable;
}

void LocalNetwork::ScriptPing(const std::string& address, PingScript script) {
    _pingScripts[address].push_back(script);
}

int LocalNetwork::PingCount(const std::string& address) const {
    auto it = _pingCounts.find(address);
    return it == _pingCounts.end() ? 0 : it->second;
}

std::shared_ptr<PingRequest> LocalNetwork::StartPing(const std::string& address) {
    _calls.Record("StartPing", {address});
    ++_pingCounts[address];
    auto request = std::make_shared<PingRequest>(address);
    PingScript script = _settings.DefaultPing;
    // A queued script is used up by one ping and applies even while unreachable; only unscripted
    // pings depend on reachability.
    auto& queue = _pingScripts[address];
    if (!queue.empty()) {
        script = queue.front();
        queue.pop_front();
    } else if (InternetReachability() == NetworkReachability::NotReachable) {
        script = PingScript::Silent();
    }
    if (script.What == PingScript::Kind::Silent) return request;
    const int ms = script.Milliseconds < 0 ? 0 : script.Milliseconds;
    // Unreachable completes with -1 after its delay. Reply(20) completes with 20 after at least
    // 0.02 seconds, and Reply(-5) counts as 0.
    const int time = script.What == PingScript::Kind::Reply ? ms : -1;
    // The stand-in keeps only a weak hold: an abandoned request is simply never completed.
    std::weak_ptr<PingRequest> weak = request;
    SdkDispatcher::Get().Post(
        _life,
        [weak, time] {
            if (auto r = weak.lock()) r->Complete(time);
        },
        SdkDelay{1, ms / 1000.0});
    return request;
}

}  // namespace Engine::Sdk
