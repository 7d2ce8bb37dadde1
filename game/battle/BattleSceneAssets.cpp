/*
 * Registers the battle's assets and builds its scene in code. BuildBattleScene creates the
 * lifetime scope, has BuildScreen make the main canvas with its counter boxes, hands the scope its
 * references, and then adds HUD buttons, popups and menus. The boss challenge takes part through
 * two optional hooks in a shared static. A missing main canvas ends the build early, while a menu
 * that fails to instantiate is logged and the rest still follow.
 */
#include "game/battle/BattleSceneAssets.h"

#include <string_view>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/AutoRevivePopupAssets.h"
#include "game/battle/BattleCardAssets.h"
#include "game/battle/BattleEntryPoint.h"
#include "game/battle/BattleLifetimeScope.h"
#include "game/battle/MainCanvas.h"
#include "game/battle/MainCanvasAssets.h"
#include "game/battle_menus/BattleMenusAssets.h"
#include "game/battle_menus/BattleSpeedView.h"
#include "game/battle_menus/CardPickupAssets.h"
#include "game/battle_menus/CarryOverAssets.h"
#include "game/battle_menus/LevelUpMenuAssets.h"
#include "game/cards/CardBookAssets.h"
#include "game/cards/CardListAssets.h"
#include "game/cards/CardsAssets.h"
#include "game/cards/ConfigAssets.h"
#include "game/cards/MergeCardListAssets.h"
#include "game/combat/CardTokenBoxLifetimeScope.h"
#include "game/combat/CombatAssets.h"
#include "game/combat/CombatLayers.h"
#include "game/combat/EnemyAssets.h"
#include "game/combat/MoneyBoxLifetimeScope.h"
#include "game/combat/MoneyBoxWidget.h"

namespace {

// Searches depth first and starts with `t` itself, so a parent is found before its children and
// the first match in child order wins. Returns null for a null start or when no name matches.
Engine::Transform* FindChild(Engine::Transform* t, std::string_view name) {
    if (!t) return nullptr;
    if (t->GetGameObject()->Name() == name) return t;
    for (int i = 0; i < t->ChildCount(); ++i)
        if (Engine::Transform* found = FindChild(t->GetChild(i), name)) return found;
    return nullptr;
}

// The money and card-token boxes in the HUD; coins land on the field's ground, about 900 units below.
void BuildCounterBoxes(MainCanvas& canvas) {
    const MoneyBoxWidget::Layout layout{.landingY = -900.0f, .frame = false};
    Engine::Transform* root = canvas.GetTransform();
    // A screen without this slot gets no money box; the card-token slot below is still tried.
    if (Engine::Transform* slot = FindChild(root, "MoneyBoxSlot")) {
        MoneyBoxView* box = MoneyBoxWidget::Build(slot, "MoneyBox", "Sprite/Effect/Coin", layout);
        box->GetGameObject()->AddComponent<MoneyBoxLifetimeScope>()->SetView(box);
    }
    if (Engine::Transform* slot = FindChild(root, "CardTokenBoxSlot")) {
        // The same widget serves both counters. What tells them apart is the sprite and the
        // lifetime scope put on the box.
        MoneyBoxView* box = MoneyBoxWidget::Build(slot, "CardTokenBox", "Sprite/Effect/CardToken", layout);
        box->GetGameObject()->AddComponent<CardTokenBoxLifetimeScope>()->SetView(box);
    }
}

}  // namespace

// Shared by the whole program and empty until set, which is why the scene builder tests each hook
// before calling it.
BattleSceneAssets::BossParts BattleSceneAssets::_bossParts;

std::vector<std::string> BattleSceneAssets::PlayTimeKeys() {
    // Starts from the keys the fight itself needs, then adds those of the level-up, carry-over and
    // card list screens. Nothing here removes duplicates, so a key named by two sources would
    // appear twice.
    std::vector<std::string> keys = CombatAssets::FightTemplateKeys();
    for (const char* key : {LevelUpMenuAssets::LevelUpMenuItemKey, "Sprite/UI/IconMaxHp", "Sprite/UI/IconCardSpeed",
                            CarryOverAssets::KeepIconSprite, CardListAssets::ReadCardKey, CardListAssets::SelectCardKey,
                            MergeCardListAssets::MergeCardKey})
        keys.emplace_back(key);
    // Every card's art: the card book and the pickup show cards the deck does not hold.
    for (const char* family : CombatAssets::kAttackFamilies) keys.push_back(std::string("Card/") + family);
    return keys;
}

void BattleSceneAssets::Register(Engine::AssetCatalog& catalog) {
    MainCanvasAssets::Register(catalog);
    BattleCardAssets::Register(catalog);
    CombatAssets::Register(catalog);
    EnemyAssets::Register(catalog);
    CardsAssets::Register(catalog);
    CardListAssets::Register(catalog);
    ConfigAssets::Register(catalog);
    BattleMenusAssets::Register(catalog);
    LevelUpMenuAssets::Register(catalog);
    CardBookAssets::Register(catalog);
    MergeCardListAssets::Register(catalog);
    CardPickupAssets::Register(catalog);
    CarryOverAssets::Register(catalog);
    AutoRevivePopupAssets::Register(catalog);
    // The scene is added as a builder function, and that builder instantiates several menus by
    // key. Those keys have to be in the catalog by the time it runs, so a new menu needs its
    // Register call above as well.
    catalog.AddScene(BattleScene, BuildBattleScene);
}

MainCanvas* BattleSceneAssets::BuildScreen(const char* sceneLabel) {
    // Runs before the screen is instantiated, so the layers are set up by the time its objects
    // exist.
    CombatLayers::Setup();
    // The screen's buttons need an event system; the boot scene's serves when it is there.
    if (!Engine::EventSystem::Current())
        Engine::EventSystem::SetCurrent(Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>());

    // Waits for the instantiation to finish, because the lines below need the finished object at
    // once.
    Engine::GameObject* screen =
        Engine::AssetSystem::Current().InstantiateAsync(MainCanvasAssets::MainCanvasKey).WaitForCompletion();
    MainCanvas* canvas = screen ? screen->GetComponentInChildren<MainCanvas>(true) : nullptr;
    // Covers both a screen that failed to instantiate and one without a MainCanvas in it. Callers
    // have to test for null.
    if (!canvas) {
        Engine::Log::Error(std::string(sceneLabel) + ": the battle screen did not build");
        return nullptr;
    }
    // Comes after the canvas check, since the boxes are placed in slots looked up by name inside
    // the screen.
    BuildCounterBoxes(*canvas);
    return canvas;
}

void BattleSceneAssets::InstantiateAll(std::initializer_list<const char*> keys, const char* sceneLabel,
                                       Engine::Transform* parent) {
    // Works through the keys in the order given, finishing one before the next. A key that yields
    // nothing is logged with the scene's label and skipped.
    for (const char* key : keys)
        if (!Engine::AssetSystem::Current().InstantiateAsync(key, parent).WaitForCompletion())
            Engine::Log::Error(std::string(sceneLabel) + ": no " + key);
}

// Falls back to the canvas's own transform when it has no popup layer, so the result can be used
// as a parent without a null check.
Engine::Transform* BattleSceneAssets::PopupLayer(MainCanvas& canvas) {
    Engine::Transform* layer = canvas.PopupLayer();
    return layer ? layer : canvas.GetTransform();
}

void BattleSceneAssets::BuildBattleScene(Engine::Scene&) {
    // The scope reads its scene references when it wakes, after the whole scene is built.
    auto* scope = Engine::GameObject::Create("BattleLifetimeScope")->AddComponent<BattleLifetimeScope>();
    MainCanvas* canvas = BuildScreen("Battle scene");
    // Everything below hangs on the canvas. On this path the scope object already exists, but its
    // two scene references stay unset.
    if (!canvas) return;
    scope->_mainCanvas = canvas;
    // The speed view is created inside the canvas and kept here, because the scope passes it on
    // when it registers the shared services.
    scope->_battleSpeedView = BattleMenusAssets::PlaceInMainCanvas(*canvas);
    LevelUpMenuAssets::AttachHudButton(*canvas);
    CardBookAssets::AttachHudButton(*canvas);

    // This hook gets the canvas and runs before the popups are built; the menu hook further down
    // gets only the scene's label.
    if (_bossParts.buildOnScreen) _bossParts.buildOnScreen(*canvas, "Battle scene");
    Engine::Transform* layer = PopupLayer(*canvas);
    BattleMenusAssets::BuildBattleSpeedPopup(layer);
    BattleMenusAssets::BuildGameOver(layer);
    ConfigAssets::BuildConfig(layer);
    // The pickup hands its card to the belt in the battle screen's own space.
    CardPickupAssets::BuildCardPickup(layer);
    CarryOverAssets::Build(layer);
    AutoRevivePopupAssets::Build(layer);
    // No parent is passed for these menus, unlike the popups above, which are built under the
    // popup layer.
    InstantiateAll({LevelUpMenuAssets::LevelUpMenuKey, CardListAssets::ReadCardListKey}, "Battle scene");
    if (_bossParts.buildMenu) _bossParts.buildMenu("Battle scene");
    InstantiateAll({CardBookAssets::CardBookKey, CardBookAssets::CardDetailKey, MergeCardListAssets::MergeCardListKey},
                   "Battle scene");
}
