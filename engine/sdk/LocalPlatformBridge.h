#pragma once

#include "engine/sdk/IPlatformBridge.h"
#include "engine/sdk/SdkCallLog.h"

namespace Engine::Sdk {

struct LocalPlatformSettings {
    int ApiLevel = 34;
    bool HasVibrator = true;
    // The platform's default-amplitude constant of the vibration-effect class.
    int EffectConstant = -1;
};

// The desktop has no native bridge: it answers from its settings, keeps the haptics switch and never vibrates.
class LocalPlatformBridge : public IPlatformBridge {
public:
    explicit LocalPlatformBridge(LocalPlatformSettings settings = {}) : _settings(settings) {}

    int ReadApiLevel() override;
    VibratorHandles PrepareVibrator(int apiLevel) override;
    void SetHapticsEnabled(bool enabled) override;
    bool HapticsEnabled() const override { return _hapticsEnabled; }
    void Vibrate(int milliseconds) override;

    // ---- test driver
    // The next `count` API-level reads fail.
    void ScriptApiLevelFailures(int count) { _apiLevelFailures = count; }
    void SetApiLevel(int level) { _settings.ApiLevel = level; }
    // Vibrations that would have been felt (asked while enabled).
    int VibrationCount() const { return _vibrations; }
    const SdkCallLog& CallLog() const { return _calls; }

private:
    LocalPlatformSettings _settings;
    bool _hapticsEnabled = true;
    int _apiLevelFailures = 0;
    int _vibrations = 0;
    SdkCallLog _calls;
};

}  // namespace Engine::Sdk
