#pragma once

namespace Engine {
class AssetCatalog;
}

namespace BrelFramework::Fw {

// The framework's sample screens by scene name, with their templates and pictures.
struct SampleScenes {
    static constexpr const char* ClearScene = "SampleClear";
    static constexpr const char* ShopScene = "SampleShop";
    static constexpr const char* StageSelectScene = "SampleStageSelect";
    static constexpr const char* ShopItemKey = "Samples/ShopItem";
    static constexpr const char* StageGroupKey = "Samples/StageGroup";
    static constexpr const char* StageIconKey = "Samples/StageIcon";

    static void Register(Engine::AssetCatalog& catalog);
};

}  // namespace BrelFramework::Fw
