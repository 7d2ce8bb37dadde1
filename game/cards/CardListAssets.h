#pragma once

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {
class AssetCatalog;
class GameObject;
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace Engine

class ParticleController;
class SortButtonView;
class ToggleView;

// The card lists' object templates: the deck list window, its cards, the selectable card, and the sort button
// and detail switch every list carries. Sizes are 1080 x 1920 canvas units.
struct CardListAssets {
    static constexpr const char* ReadCardListKey = "Cards/ReadCardList";
    static constexpr const char* ReadCardKey = "Cards/ReadCard";
    static constexpr const char* SelectCardKey = "Cards/SelectCard";
    static constexpr const char* SortAscendingSprite = "Sprite/UI/SortAscending";
    static constexpr const char* SortDescendingSprite = "Sprite/UI/SortDescending";
    static constexpr const char* ToggleKnobSprite = "Sprite/UI/ToggleKnob";
    // A list cell; the card face fits itself to the cell's width.
    static constexpr float kCellWidth = 210.0f;
    static constexpr float kCellHeight = 280.0f;
    static constexpr int kColumns = 4;
    static constexpr Engine::Vector2 kSortButtonSize{250.0f, 100.0f};
    static constexpr const char* kToggleCaption = "Details";
    static constexpr const char* kUnlockCaption = "Unlock";

    static void Register(Engine::AssetCatalog& catalog);

    // A full-screen overlay: dimmed backdrop, window with title, sort button, detail switch, the scrolling card
    // grid and the close button. The ReadCardListView sits on the root's one child, "Popup".
    static Engine::GameObject* BuildReadCardList();
    // A list's template root: an overlay canvas of its own, above the battle's canvas and HUD.
    static Engine::GameObject* BuildListRoot(const char* name);
    static Engine::GameObject* BuildReadCard();
    static Engine::GameObject* BuildSelectCard();
    // A grid of cards scrolling up and down inside a well (`wellColor`) stretched over `parent` to the offsets
    // given, with the viewport `viewportInset` inside the well. Every card window carries one.
    struct CardGridLayout {
        Engine::Vector2 offsetMin;
        Engine::Vector2 offsetMax;
        Engine::Color wellColor;
        float viewportInset = 10.0f;
        Engine::Vector2 cellSize{kCellWidth, kCellHeight};
        Engine::Vector2 spacing;
        int columns = kColumns;
        Engine::RectOffset padding;
    };
    struct CardGrid {
        Engine::ScrollRect* scroll = nullptr;
        Engine::RectTransform* content = nullptr;  // where the cards go
        Engine::GridLayoutGroup* layout = nullptr;
    };
    static CardGrid BuildCardGrid(Engine::Transform* parent, const CardGridLayout& layout);

    // A sort button of kSortButtonSize whose picture is centred at `x, y` from the parent's top-left corner, the
    // order in words at its right.
    static SortButtonView* BuildSortButton(Engine::Transform* parent, float x, float y);
    // A detail switch of 140 x 64 centred at `x, y` from the parent's top-left corner, its caption at its left.
    static ToggleView* BuildToggle(Engine::Transform* parent, float x, float y);

    // A one-shot burst of sparks from a circle, the cards' answer to a level or rank going up.
    struct BurstParticlePreset {
        const char* name;
        float duration;
        Engine::MinMaxCurve lifetime;
        Engine::MinMaxCurve speed;
        Engine::MinMaxCurve size;
        Engine::Color color;
        int count;
        float radius;
    };
    // The burst centred on `parent`, stopped until played.
    static ParticleController* BuildBurstParticle(Engine::Transform* parent, const BurstParticlePreset& preset);
};
