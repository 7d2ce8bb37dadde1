#pragma once

#include <string>

namespace Engine::Sdk {

enum class AdFormat { Banner, MRec, Interstitial, Rewarded, AppOpen };

// The format text an ad's information carries.
constexpr const char* AdFormatLabel(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::MRec:
            return "MREC";
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::AppOpen:
            return "APPOPEN";
    }
    return "";
}

// The mediation SDK's record of one ad.
struct AdInfo {
    std::string AdUnitId;
    std::string NetworkName;
    std::string AdFormat;  // AdFormatLabel
    std::string Placement;
    double Revenue = 0.0;  // in USD; 0 until the impression is paid
};

// Error codes of the mediation SDK. The four network-type codes are the ones a client counts towards its fatal
// limit; the rest are ordinary failures.
namespace AdErrorCode {
constexpr int Unspecified = -1;
constexpr int NoFill = 204;
constexpr int NotInitialized = -8;
constexpr int FullscreenAdAlreadyShowing = -23;
constexpr int FullscreenAdNotReady = -24;
constexpr int NetworkError = -1000;
constexpr int NetworkTimeout = -1001;
constexpr int NoNetwork = -1009;
constexpr int DontKeepActivitiesEnabled = -5602;
}  // namespace AdErrorCode

struct AdError {
    int Code = AdErrorCode::Unspecified;
    std::string Message;
    // "code <n>: <message>", the form written to debug lines.
    std::string ToString() const { return "code " + std::to_string(Code) + ": " + Message; }
};

struct AdReward {
    std::string Label;
    int Amount = 0;
};

struct AdsSdkConfiguration {
    bool IsSuccessfullyInitialized = false;
};

// Banner positions; the values are the SDK's.
enum class BannerPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

}  // namespace Engine::Sdk
