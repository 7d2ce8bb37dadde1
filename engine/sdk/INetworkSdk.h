#pragma once

#include <memory>
#include <string>

namespace Engine::Sdk {

// One ping: done once an answer came (Time >= 0, whole milliseconds) or the address was found unreachable
// (Time < 0). Until then not done, with Time < 0. Dropping the last reference abandons it.
class PingRequest {
public:
    explicit PingRequest(std::string address) : _address(std::move(address)) {}
    const std::string& Address() const { return _address; }
    bool IsDone() const { return _done; }
    int Time() const { return _timeMs; }

    // For implementations.
    void Complete(int timeMs) {
        _done = true;
        _timeMs = timeMs;
    }

private:
    std::string _address;
    bool _done = false;
    int _timeMs = -1;
};

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

const char* NetworkReachabilityName(NetworkReachability reachability);

// The platform's network: pings and the internet reachability state.
class INetworkSdk {
public:
    virtual ~INetworkSdk() = default;
    virtual std::shared_ptr<PingRequest> StartPing(const std::string& address) = 0;
    virtual NetworkReachability InternetReachability() const = 0;
};

}  // namespace Engine::Sdk
