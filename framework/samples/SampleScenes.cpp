/*
 * Fills an asset catalog with three sprite files, the builders of three sample scenes, and the
 * templates those scenes fetch by key.
 */
#include "framework/samples/SampleScenes.h"

#include <fmt/format.h>

#include "engine/assets/AssetCatalog.h"
#include "framework/samples/SampleClearScene.h"
#include "framework/samples/SampleShopScene.h"
#include "framework/samples/SampleStageSelectScene.h"

namespace BrelFramework::Fw {

void SampleScenes::Register(Engine::AssetCatalog& catalog) {
    // Each name gives both the key and the path: "Gem" is registered as Sprite/Sample/Gem and
    // points to sprites/Sample/Gem.svg.
    for (const char* name : {"Gem", "Lock", "Star"})
        catalog.AddFile(fmt::format("Sprite/Sample/{}", name), "Sprite", fmt::format("sprites/Sample/{}.svg", name));
    catalog.AddScene(ClearScene, &SampleClearScene::Build);
    catalog.AddScene(ShopScene, &SampleShopScene::Build);
    catalog.AddTemplate(ShopItemKey, &SampleShopScene::BuildItemTemplate);
    catalog.AddScene(StageSelectScene, &SampleStageSelectScene::Build);
    catalog.AddTemplate(StageGroupKey, &SampleStageSelectScene::BuildGroupTemplate);
    catalog.AddTemplate(StageIconKey, &SampleStageSelectScene::BuildIconTemplate);
}

}  // namespace BrelFramework::Fw
