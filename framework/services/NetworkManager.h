#pragma once

#include <memory>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "framework/core/BoundedQueue.h"
#include "framework/core/ManagerBase.h"
#include "framework/services/NetworkSettings.h"

namespace Engine::Sdk {
class PingRequest;
}

namespace BrelFramework::Fw {

// The network monitor. From Initialize on it pings, cycle after cycle, the primary address of the network
// settings (the fallback one when the primary stays silent) and keeps the recent answers; the properties are
// derived from those on every read.
//
// Its waits run on real time, so cycles go on while the game's time scale is 0 (the no-network overlay pauses
// the game, and only an answered cycle can end a failed check).
class NetworkManager : public ManagerBase {
public:
    static constexpr float PingTimeout = 4.0f;
    static constexpr float CycleInterval = 1.0f;
    static constexpr int ConfirmedPingCount = 5;
    static constexpr int MeasuredPingCount = 3;

    NetworkManager() = default;
    // A copy (of the manager's object template) holds no answers and pings nothing yet.
    NetworkManager(const NetworkManager& other) : ManagerBase(other) {}

    std::vector<std::type_index> GetInstanceTypes() override { return TypesOf<NetworkManager>(); }
    // Reads the network settings and starts the ping cycles (once); the context is not used.
    void Initialize(Context* context) override;

    // The same as ConfirmedPing.
    float Ping() const { return ConfirmedPing(); }
    // Milliseconds: the mean of the last (up to) five answers; -1 before the first answer.
    float ConfirmedPing() const;
    // Milliseconds: the mean of the last (up to) three cycles, an unanswered cycle counting 0; -1 before the
    // first cycle ended.
    float MeasuredPing() const;
    // Whether the last finished cycle got an answer (false until one has ended).
    bool IsNetworkConnected() const { return _isNetworkConnected; }
    // At least one of the last (up to) three cycles got an answer above 0 ms.
    bool IsNetworkPersistent() const { return MeasuredPing() > 0.0f; }

    const std::string& PrimaryPingAddress() const { return _settings.primaryPingAddress; }
    const std::string& FallbackPingAddress() const { return _settings.fallbackPingAddress; }

private:
    static Engine::Task<void> PingRoutine(NetworkManager* self, Engine::CancellationToken token);
    static Engine::Task<void> WaitForAnswer(const Engine::Sdk::PingRequest* request, double startTime,
                                            Engine::CancellationToken token);
    void RecordCycle(const Engine::Sdk::PingRequest& request);

    NetworkSettings _settings;
    BoundedQueue<float> _confirmedPings{ConfirmedPingCount};
    BoundedQueue<float> _measuredPings{MeasuredPingCount};
    bool _isNetworkConnected = false;
    bool _started = false;
    Engine::Routine _pingRoutine;
};

}  // namespace BrelFramework::Fw
