#pragma once

namespace BrelFramework::Fw {

// The player's haptics switch with the platform objects a vibration would need, prepared once. Nothing in the
// game vibrates yet; whatever does must honour Enabled (the bridge keeps the same switch for that).
class AndroidHaptics {
public:
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);

    bool HasVibrationService() const { return _hasVibrationService; }
    // Only from API level 26.
    bool HasEffectClass() const { return _hasEffectClass; }
    // 0 without the effect class.
    int EffectConstant() const { return _effectConstant; }

private:
    friend class PlatformService;
    // Takes the platform's objects through the bridge; throws when the platform cannot be read.
    AndroidHaptics();

    bool _enabled = true;
    bool _hasVibrationService = false;
    bool _hasEffectClass = false;
    int _effectConstant = 0;
};

}  // namespace BrelFramework::Fw
