#pragma once

namespace Engine {
class AssetCatalog;
}

namespace BrelFramework::Fw {

// The framework's boot presentation by key: the logo splash, the user agreement, the settings screen and its
// licence text.
struct BootPresentationAssets {
    static constexpr const char* LogoScene = "CorporateIdentity";
    static constexpr const char* UserAgreementScene = "UserAgreement";
    static constexpr const char* SettingScreenKey = "Fw/SettingScreen";
    static constexpr const char* LicenseTextKey = "Fw/Licenses";
    static constexpr const char* TextAssetType = "TextAsset";

    static void Register(Engine::AssetCatalog& catalog);
};

}  // namespace BrelFramework::Fw
