#pragma once

namespace Engine {
class AssetCatalog;
class GameObject;
class Transform;
}  // namespace Engine

class MergeTutorialLifetimeScope;

// The merge list's object templates. The list's template is an overlay canvas of its own holding the list window
// (its scope on the root, its view on the root's child "Popup") and, above it, the merge tutorial (its scope on
// the child "MergeTutorial", its view on that one's "Popup"). A scene places the list's template once; both
// scopes take their models from the scene's root scope.
struct MergeCardListAssets {
    static constexpr const char* MergeCardListKey = "UI/MergeCardList";
    static constexpr const char* MergeCardKey = "UI/MergeCard";

    static void Register(Engine::AssetCatalog& catalog);

    static Engine::GameObject* BuildMergeCardList();
    // A list cell: the draggable card with its face root, disable mask, mergeable mark, merge burst and level-up
    // effect.
    static Engine::GameObject* BuildMergeCard();
    static MergeTutorialLifetimeScope* BuildMergeTutorial(Engine::Transform* parent);
};
