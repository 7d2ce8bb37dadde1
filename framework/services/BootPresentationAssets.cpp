/*
 * Fills an asset catalog with the start-up entries: two scenes and a template given as build
 * functions, so they are made in code, and a licence text file whose type is registered with its
 * own load function.
 */
#include "framework/services/BootPresentationAssets.h"

#include "engine/assets/AssetCatalog.h"
#include "framework/services/CorporateIdentityScene.h"
#include "framework/services/SettingScreenTemplate.h"
#include "framework/services/TextAsset.h"
#include "framework/services/UserAgreementScene.h"

namespace BrelFramework::Fw {

void BootPresentationAssets::Register(Engine::AssetCatalog& catalog) {
    catalog.RegisterFileType<TextAsset>(TextAssetType, &TextAsset::Load);
    catalog.AddFile(LicenseTextKey, TextAssetType, "text/Licenses.txt");
    catalog.AddScene(LogoScene, &CorporateIdentityScene::Build);
    catalog.AddScene(UserAgreementScene, &UserAgreementScene::Build);
    catalog.AddTemplate(SettingScreenKey, &SettingScreenTemplate::Build);
}

}  // namespace BrelFramework::Fw
