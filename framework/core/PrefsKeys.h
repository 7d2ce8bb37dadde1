#pragma once

namespace BrelFramework::Fw {

// Every prefs key whose text is ours to choose, in one place (saved files depend on them: never rename).
struct PrefsKeys {
    static constexpr const char* HapticsEnabled = "Fw.HapticsEnabled";
    static constexpr const char* MasterVolume = "Fw.MasterVolume";
    static constexpr const char* PrivacyPolicyAgreed = "Fw.PrivacyPolicyAgreed";
};

}  // namespace BrelFramework::Fw
