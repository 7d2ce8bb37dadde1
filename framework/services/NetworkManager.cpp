/*
 * Runs an endless ping routine and condenses its results into two short windows and a connected
 * flag. Each cycle tries the primary address, then the fallback if needed, and RecordCycle files
 * the outcome of the last request made. The confirmed window takes answers only, while the
 * measured one also takes failures as 0.
 */
#include "framework/services/NetworkManager.h"

#include "engine/async/Async.h"
#include "engine/core/Time.h"
#include "engine/sdk/LocalNetwork.h"
#include "engine/sdk/SdkRegistry.h"

namespace BrelFramework::Fw {

namespace {
float Mean(const BoundedQueue<float>& values) {
    // -1 marks "no data yet" and stays distinct from a mean of 0, which failed cycles can produce.
    if (values.Count() == 0) return -1.0f;
    float sum = 0.0f;
    for (float v : values) sum += v;
    return sum / static_cast<float>(values.Count());
}
}  // namespace

void NetworkManager::Initialize(Context*) {
    // A second call would otherwise start another ping routine beside the first.
    if (_started) return;
    _started = true;
    _settings = NetworkSettings::Load();
    Engine::Sdk::INetworkSdk& network = Engine::Sdk::SdkRegistry::Get().Network();
    if (_settings.hostReachability)
        if (auto* local = dynamic_cast<Engine::Sdk::LocalNetwork*>(&network))
            local->SetMode(Engine::Sdk::ReachabilityMode::HostState);
    _pingRoutine =
        Engine::Routine::Start(this, [this](Engine::CancellationToken token) { return PingRoutine(this, token); });
}

float NetworkManager::ConfirmedPing() const {
    return Mean(_confirmedPings);
}

float NetworkManager::MeasuredPing() const {
    return Mean(_measuredPings);
}

// Returns nothing about the outcome: the caller checks IsDone to tell an answer from a timeout.
// The request is a bare pointer, so the caller has to keep it alive across the wait.
Engine::Task<void> NetworkManager::WaitForAnswer(const Engine::Sdk::PingRequest* request, double startTime,
                                                 Engine::CancellationToken token) {
    // The first look is at once, then one at the end of every frame.
    while (!request->IsDone() && Engine::Time::RealtimeSinceStartup() - startTime <= PingTimeout)
        co_await Engine::Async::Yield(Engine::FrameTiming::EndOfFrame, token);
}

Engine::Task<void> NetworkManager::PingRoutine(NetworkManager* self, Engine::CancellationToken token) {
    // The routine ends (cancelled at its next wait) when the manager's object is destroyed, so `self` is only
    // touched between waits that saw no cancellation.
    while (true) {
        Engine::Sdk::INetworkSdk& network = Engine::Sdk::SdkRegistry::Get().Network();
        std::shared_ptr<Engine::Sdk::PingRequest> request = network.StartPing(self->_settings.primaryPingAddress);
        co_await WaitForAnswer(request.get(), Engine::Time::RealtimeSinceStartup(), token);
        // A request can finish and still have failed, shown by a negative time. When both
        // addresses stay silent a cycle takes about 9 seconds: two timeouts of 4 and the pause of
        // 1.
        if (!request->IsDone() || request->Time() < 0) {
            // The primary request is left to itself.
            request = network.StartPing(self->_settings.fallbackPingAddress);
            co_await WaitForAnswer(request.get(), Engine::Time::RealtimeSinceStartup(), token);
        }
        self->RecordCycle(*request);
        co_await Engine::Async::Delay(CycleInterval, Engine::DelayType::Realtime, token);
    }
}

// For cycles of 30 ms, failed (-1) and 60 ms, the measured window holds 30, 0, 60 with mean 30,
// and the confirmed one 30, 60 with mean 45.
void NetworkManager::RecordCycle(const Engine::Sdk::PingRequest& request) {
    const int time = request.Time();
    _measuredPings.Add(static_cast<float>(time < 0 ? 0 : time));
    if (request.IsDone()) {
        _isNetworkConnected = time >= 0;
        if (_isNetworkConnected) _confirmedPings.Add(static_cast<float>(time));
    } else {
        _isNetworkConnected = false;
    }
}

}  // namespace BrelFramework::Fw
