#pragma once

namespace Engine {
class AssetCatalog;
class GameObject;
}  // namespace Engine

class IMainCanvasHud;

// The card book's object templates for the battle scenes: the book (an overlay canvas carrying its scope), its
// tab and its cell, and the card detail popup (an overlay canvas above the book and the deck list, carrying its
// scope). Laid out on the 1080 x 1920 portrait canvas as the game's popups are.
struct CardBookAssets {
    static constexpr const char* CardBookKey = "UI/CardBook";
    static constexpr const char* CardBookTabKey = "UI/CardBookTab";
    static constexpr const char* CardBookCardKey = "UI/CardBookCard";
    static constexpr const char* CardDetailKey = "UI/CardDetail";
    // Above the battle screen, its HUD and the card lists; the detail above the book, whose cells open it.
    static constexpr int kCardBookSortingOrder = 30;
    static constexpr int kCardDetailSortingOrder = 40;
    // One cell of the grid: the card face over its experience gauge.
    static constexpr float kCellWidth = 196.0f;
    static constexpr float kCellHeight = 330.0f;
    static constexpr int kColumns = 4;

    static void Register(Engine::AssetCatalog& catalog);

    static Engine::GameObject* BuildCardBook();
    static Engine::GameObject* BuildCardBookTab();
    static Engine::GameObject* BuildCardBookCard();
    static Engine::GameObject* BuildCardDetail();
    // Turns the main canvas's card book button into the card book button view, with its badge and its scope.
    static void AttachHudButton(IMainCanvasHud& canvas);
};
