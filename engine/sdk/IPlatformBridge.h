#pragma once

#include <stdexcept>
#include <string>

namespace Engine::Sdk {

// A platform read through the native-call bridge failed.
class PlatformBridgeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The platform objects haptics need: the vibration service and, from API level 26, the vibration-effect class
// with its integer constant (0 without the class).
struct VibratorHandles {
    bool HasVibrationService = false;
    bool HasEffectClass = false;
    int EffectConstant = 0;
};

// What the game asks of the phone's operating system through the native-call bridge.
class IPlatformBridge {
public:
    virtual ~IPlatformBridge() = default;
    // Throws PlatformBridgeError when the platform cannot be read.
    virtual int ReadApiLevel() = 0;
    // Takes the vibration service from the running activity; the effect class only when `apiLevel` >= 26.
    virtual VibratorHandles PrepareVibrator(int apiLevel) = 0;
    // The player's haptics switch; a vibration asked while it is off does nothing.
    virtual void SetHapticsEnabled(bool enabled) = 0;
    virtual bool HapticsEnabled() const = 0;
    virtual void Vibrate(int milliseconds) = 0;
};

}  // namespace Engine::Sdk
