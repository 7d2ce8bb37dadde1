/*
 * Answers platform queries from settings and counts the vibrations that would have happened,
 * recording each of these calls first, even one that then fails or has no effect.
 */
#include "engine/sdk/LocalPlatformBridge.h"

#include <string>

namespace Engine::Sdk {

int LocalPlatformBridge::ReadApiLevel() {
    _calls.Record("ReadApiLevel");
    // With a count of 2, two reads throw and the third succeeds.
    if (_apiLevelFailures > 0) {
        --_apiLevelFailures;
        throw PlatformBridgeError("The platform's API level could not be read");
    }
    return _settings.ApiLevel;
}

VibratorHandles LocalPlatformBridge::PrepareVibrator(int apiLevel) {
    _calls.Record("PrepareVibrator", {std::to_string(apiLevel)});
    VibratorHandles handles;
    handles.HasVibrationService = _settings.HasVibrator;
    // The caller's level decides, not the configured one; below 26 the effect fields keep their
    // defaults.
    if (apiLevel >= 26) {
        handles.HasEffectClass = true;
        handles.EffectConstant = _settings.EffectConstant;
    }
    return handles;
}

void LocalPlatformBridge::SetHapticsEnabled(bool enabled) {
    _calls.Record("SetHapticsEnabled", {enabled ? "true" : "false"});
    _hapticsEnabled = enabled;
}

void LocalPlatformBridge::Vibrate(int milliseconds) {
    _calls.Record("Vibrate", {std::to_string(milliseconds)});
    if (_hapticsEnabled && _settings.HasVibrator && milliseconds > 0) ++_vibrations;
}

}  // namespace Engine::Sdk
