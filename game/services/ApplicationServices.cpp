/*
 * Keeps the game-wide services in one holder that belongs to the current engine runtime. Each
 * static call looks the holder up afresh; without a runtime the getters return none or false and
 * the setters drop what they were given. The holder shares ownership of the services while the
 * getters hand out raw pointers, so callers should not keep one across a later Set or Reset.
 */
#include "game/services/ApplicationServices.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "game/services/AdsManager.h"
#include "game/services/EventLogManager.h"
#include "game/services/GameRemoteConfig.h"

namespace {

// Kept with the runtime, so each run (and each test) starts without services.
struct Held : Engine::RuntimeService {
    // The ads manager goes first: it leaves the ads client, and it uses the event log.
    std::shared_ptr<GameRemoteConfig> remoteConfig;
    std::shared_ptr<EventLogManager> eventLog;
    std::shared_ptr<AdsManager> ads;
    std::function<bool()> isInitialized;
    std::function<::SoundManager*()> sounds;

    // The resets spell out the order whatever the order of the fields. They run before the fields
    // themselves are destroyed, so both queries still exist while the services shut down.
    ~Held() override {
        ads.reset();
        eventLog.reset();
        remoteConfig.reset();
    }
};

Held* Current() {
    Engine::Runtime* runtime = Engine::Runtime::TryCurrent();
    return runtime ? &runtime->GetService<Held>() : nullptr;
}

}  // namespace

EventLogManager* ApplicationServices::EventLog() {
    Held* held = Current();
    return held ? held->eventLog.get() : nullptr;
}

AdsManager* ApplicationServices::Ads() {
    Held* held = Current();
    return held ? held->ads.get() : nullptr;
}

GameRemoteConfig* ApplicationServices::RemoteConfig() {
    Held* held = Current();
    return held ? held->remoteConfig.get() : nullptr;
}

bool ApplicationServices::IsApplicationInitialized() {
    Held* held = Current();
    // The query is tested before it is called, because calling an empty std::function throws.
    // Sounds guards its query the same way.
    return held && held->isInitialized && held->isInitialized();
}

::SoundManager* ApplicationServices::Sounds() {
    Held* held = Current();
    return held && held->sounds ? held->sounds() : nullptr;
}

void ApplicationServices::SetEventLog(std::shared_ptr<EventLogManager> eventLog) {
    if (Held* held = Current()) held->eventLog = std::move(eventLog);
}

void ApplicationServices::SetAds(std::shared_ptr<AdsManager> ads) {
    if (Held* held = Current()) held->ads = std::move(ads);
}

void ApplicationServices::SetRemoteConfig(std::shared_ptr<GameRemoteConfig> remoteConfig) {
    if (Held* held = Current()) held->remoteConfig = std::move(remoteConfig);
}

void ApplicationServices::SetInitializedQuery(std::function<bool()> isInitialized) {
    if (Held* held = Current()) held->isInitialized = std::move(isInitialized);
}

void ApplicationServices::SetSoundsQuery(std::function<::SoundManager*()> sounds) {
    if (Held* held = Current()) held->sounds = std::move(sounds);
}

// Releases the services in the same order as the holder's destructor. The holder itself stays, so
// the setters can fill it again, and clearing the queries also frees whatever they captured.
void ApplicationServices::Reset() {
    if (Held* held = Current()) {
        held->ads.reset();
        held->eventLog.reset();
        held->remoteConfig.reset();
        held->isInitialized = nullptr;
        held->sounds = nullptr;
    }
}
