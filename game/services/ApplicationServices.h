#pragma once

#include <functional>
#include <memory>

class AdsManager;
class EventLogManager;
class GameRemoteConfig;
class SoundManager;

// The game-wide services that the application start-up creates, reachable from the code that the application
// shell sits on. Each is none until the start-up has set it; callers that can run early check for none.
class ApplicationServices {
public:
    static EventLogManager* EventLog();
    static AdsManager* Ads();
    static GameRemoteConfig* RemoteConfig();
    // Whether the application's start-up has loaded its master data; false until the shell says how to tell.
    static bool IsApplicationInitialized();
    // The running application's sound manager, asked afresh at every call; none until the shell says where it is.
    static ::SoundManager* Sounds();

    static void SetEventLog(std::shared_ptr<EventLogManager> eventLog);
    static void SetAds(std::shared_ptr<AdsManager> ads);
    static void SetRemoteConfig(std::shared_ptr<GameRemoteConfig> remoteConfig);
    static void SetInitializedQuery(std::function<bool()> isInitialized);
    static void SetSoundsQuery(std::function<::SoundManager*()> sounds);
    // Drops every service (the runtime's end does the same).
    static void Reset();
};
