/*
 * Holds the project's settings as plain public fields whose initialisers are the defaults, and
 * lists them in JsonMembers for the JSON reader. Instance creates an object with those defaults
 * and lets the file's values overwrite them. CreateWithManagers skips the file: its object has the
 * defaults plus a manager list and is not the one Instance holds. The object Instance returns is
 * shared, so a change made through one pointer is seen by every holder until ResetInstance and a
 * new read.
 */
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "framework/core/AdjustSDKSettings.h"
#include "framework/core/ManagerSettings.h"
#include "framework/core/SerializedDictionary.h"

namespace BrelFramework::Fw {

// The framework's one settings asset: scenes, logging switches, SDK settings and the managers to build.
// Read from settings/ProjectSettings.json under the assets folder; fields the file leaves out keep the values a
// new asset has. The shipped SDK keys, tokens and ad unit ids are placeholders for the local stand-ins; the real
// ones belong to whoever publishes the game.
class ProjectSettings {
public:
    static constexpr int SerializeVersion = 3;

    // A value read from the file replaces this. A file without it leaves 3, so a 3 here does not
    // prove that the file stated a version.
    int currentSerializeVersion = SerializeVersion;
    bool usingGameSystemLoader = false;
    std::string applicationName;
    std::string bundleId;
    std::string splashScene;
    std::string startupScene;
    bool enabledLog = true;
    float logIntervalSeconds = 30.0f;
    // SceneManager::LoadScene reads this after each scene it adds. When true, it starts a routine
    // that updates the render environment once that scene is active; with the default false, no
    // such routine starts.
    bool autoUpdateEnvironment = false;
    bool autoUpdateDefineSymbolsOnBuild = true;
    std::string appId;
    // These three texts start as the running application's version, asked anew for each object
    // built, before any file value is applied. With a version of "1.4", a file that gives only
    // iosBuild as "7" leaves iosAppVersion and androidAppVersion at "1.4".
    std::string iosAppVersion = DefaultAppVersion();
    std::string iosBuild = DefaultAppVersion();
    std::string androidAppVersion = DefaultAppVersion();
    // A whole number, so it is not derived from the application version as the texts above are; it
    // stays 1 unless the file sets it.
    int androidBundleVersionCode = 1;
    std::string appsFlyerSdkKey;
    bool appsFlyerDebug = false;
    std::string adjustAppToken;
    AdjustSDKSettings::LogLevel adjustLogLevel = AdjustSDKSettings::LogLevel::Info;
    bool adjustEventLogColumnSeparate = false;
    bool adjustEventTokenChecker = true;
    // Event name -> attribution event token; written as its list of records.
    Lumo::SerializedDictionary<std::string> adjustEventTokens;
    std::string maxSdkKey;
    bool maxSdkVerboseLogging = false;
    // The two limits are separate fields: a file that sets maxSdkRetryLimit to 2 leaves
    // maxSdkFatalErrorLimit at 5.
    int maxSdkRetryLimit = 5;
    int maxSdkFatalErrorLimit = 5;
    std::string maxSdkBannerAdUnitIdAndroid;
    std::string maxSdkMRecAdUnitIdAndroid;
    std::string maxSdkInterstitialAdUnitIdAndroid;
    std::string maxSdkRewardAdUnitIdAndroid;
    std::string maxSdkAppOpenAdUnitIdAndroid;
    std::string maxSdkBannerAdUnitIdIOS;
    std::string maxSdkMRecAdUnitIdIOS;
    std::string maxSdkInterstitialAdUnitIdIOS;
    std::string maxSdkRewardAdUnitIdIOS;
    std::string maxSdkAppOpenAdUnitIdIOS;
    std::vector<std::string> maxSdkTestDeviceAdIds;
    // Nested settings, read from the file as one member of this object. CreateWithManagers fills
    // the list inside it and leaves out repeated ids: "a", "b", "a" gives "a", "b".
    ManagerSettings managerSettings;
    std::string editorStartupScene;

    // Loaded on first use and kept; none while the settings file is missing or broken (the next call tries
    // again).
    static std::shared_ptr<ProjectSettings> Instance();
    // Forgets the held instance (tests, or after the assets folder changed).
    static void ResetInstance();

    // These accessors return references into this object, so a caller must keep its shared pointer
    // for as long as it uses the text.
    const std::string& MaxSdkBannerAdUnitId() const { return maxSdkBannerAdUnitIdAndroid; }
    const std::string& MaxSdkMRecAdUnitId() const { return maxSdkMRecAdUnitIdAndroid; }
    const std::string& MaxSdkInterstitialAdUnitId() const { return maxSdkInterstitialAdUnitIdAndroid; }
    const std::string& MaxSdkRewardAdUnitId() const { return maxSdkRewardAdUnitIdAndroid; }
    const std::string& MaxSdkAppOpenAdUnitId() const { return maxSdkAppOpenAdUnitIdAndroid; }

    // A new settings object whose manager list holds each given manager once, in order.
    static std::shared_ptr<ProjectSettings> CreateWithManagers(const std::vector<std::string>& managerAssetIds);

    // Static because the field initialisers above call it while the object is still being built.
    static std::string DefaultAppVersion();

    // Ties each JSON name to a pointer to its field, which lets one list serve any ProjectSettings
    // object. A new field needs an entry here too, or the file's value for it never reaches the
    // object and the default stays. The return type is deduced from the body, so the body has to
    // stay visible to the code that uses it.
    static auto JsonMembers() {
        using P = ProjectSettings;
        using Engine::JsonMember;
        // The quoted names are the file format. A C++ field can be renamed freely while its text
        // stays, but changing the text cuts existing files off from the field, which then keeps
        // its default.
        return std::tuple{JsonMember("currentSerializeVersion", &P::currentSerializeVersion),
                          JsonMember("usingGameSystemLoader", &P::usingGameSystemLoader),
                          JsonMember("applicationName", &P::applicationName),
                          JsonMember("bundleId", &P::bundleId),
                          JsonMember("splashScene", &P::splashScene),
                          JsonMember("startupScene", &P::startupScene),
                          JsonMember("enabledLog", &P::enabledLog),
                          JsonMember("logIntervalSeconds", &P::logIntervalSeconds),
                          JsonMember("autoUpdateEnvironment", &P::autoUpdateEnvironment),
                          JsonMember("autoUpdateDefineSymbolsOnBuild", &P::autoUpdateDefineSymbolsOnBuild),
                          JsonMember("appId", &P::appId),
                          JsonMember("iosAppVersion", &P::iosAppVersion),
                          JsonMember("iosBuild", &P::iosBuild),
                          JsonMember("androidAppVersion", &P::androidAppVersion),
                          JsonMember("androidBundleVersionCode", &P::androidBundleVersionCode),
                          JsonMember("appsFlyerSdkKey", &P::appsFlyerSdkKey),
                          JsonMember("appsFlyerDebug", &P::appsFlyerDebug),
                          JsonMember("adjustAppToken", &P::adjustAppToken),
                          JsonMember("adjustLogLevel", &P::adjustLogLevel),
                          JsonMember("adjustEventLogColumnSeparate", &P::adjustEventLogColumnSeparate),
                          JsonMember("adjustEventTokenChecker", &P::adjustEventTokenChecker),
                          JsonMember("adjustEventTokens", &P::adjustEventTokens),
                          JsonMember("maxSdkKey", &P::maxSdkKey),
                          JsonMember("maxSdkVerboseLogging", &P::maxSdkVerboseLogging),
                          JsonMember("maxSdkRetryLimit", &P::maxSdkRetryLimit),
                          JsonMember("maxSdkFatalErrorLimit", &P::maxSdkFatalErrorLimit),
                          JsonMember("maxSdkBannerAdUnitIdAndroid", &P::maxSdkBannerAdUnitIdAndroid),
                          JsonMember("maxSdkMRecAdUnitIdAndroid", &P::maxSdkMRecAdUnitIdAndroid),
                          JsonMember("maxSdkInterstitialAdUnitIdAndroid", &P::maxSdkInterstitialAdUnitIdAndroid),
                          JsonMember("maxSdkRewardAdUnitIdAndroid", &P::maxSdkRewardAdUnitIdAndroid),
                          JsonMember("maxSdkAppOpenAdUnitIdAndroid", &P::maxSdkAppOpenAdUnitIdAndroid),
                          JsonMember("maxSdkBannerAdUnitIdIOS", &P::maxSdkBannerAdUnitIdIOS),
                          JsonMember("maxSdkMRecAdUnitIdIOS", &P::maxSdkMRecAdUnitIdIOS),
                          JsonMember("maxSdkInterstitialAdUnitIdIOS", &P::maxSdkInterstitialAdUnitIdIOS),
                          JsonMember("maxSdkRewardAdUnitIdIOS", &P::maxSdkRewardAdUnitIdIOS),
                          JsonMember("maxSdkAppOpenAdUnitIdIOS", &P::maxSdkAppOpenAdUnitIdIOS),
                          JsonMember("maxSdkTestDeviceAdIds", &P::maxSdkTestDeviceAdIds),
                          JsonMember("managerSettings", &P::managerSettings),
                          JsonMember("editorStartupScene", &P::editorStartupScene)};
    }
};

}  // namespace BrelFramework::Fw
