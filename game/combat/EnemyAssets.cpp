/*
 * Builds the enemies, their attacks and the call-in flash in code from two tables. Register gives
 * the catalog a builder for each table row, plus the boss material's type and data file, and
 * TemplateKeys lists the same keys for loading ahead. BuildEnemy creates the child nodes, collects
 * them in an EnemyViewParts and hands that to the view once it is filled; BuildAttack does the
 * same on a smaller scale.
 */
#include "game/combat/EnemyAssets.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/battle_shared/BattleSharedAssets.h"
#include "game/battle_shared/HpGaugeView.h"
#include "game/combat/AttackCollision.h"
#include "game/combat/DamageableCollision.h"
#include "game/combat/EnemyAttackView.h"
#include "game/combat/EnemyLayers.h"
#include "game/combat/EnemyView.h"
#include "game/combat/ErasableCollision.h"
#include "game/combat/SpawnEffectView.h"
#include "game/services/UiBuildUtil.h"

namespace {

struct EnemyArt {
    const char* name;
    bool boss;
    int callInAnchors;  // standing enemies that call others in
};

// A name is used for the template key and for the sprite path, so renaming a row also needs a
// picture under the new name and a change wherever the key is used.
constexpr EnemyArt kEnemies[] = {
    {"Slime", false, 0},     {"GoblinArcher", false, 0}, {"Bat", false, 0},       {"Harpy", false, 0},
    {"Turret", false, 0},    {"Shaman", false, 2},       {"Golem", false, 0},     {"Wisp", false, 0},
    {"LavaSlime", false, 0}, {"KingSlime", true, 0},     {"FireDragon", true, 0}, {"LichKing", true, 3},
};

struct AttackArt {
    const char* name;
    float size;
    // Where the projectile sits under the EnemyAttack layer (the battle field, centred) before it flies. Only a
    // direct attack uses it: it lands there, on the player's body, as the screen places the player.
    Engine::Vector2 place;
};

// As with the enemies, the name forms both the template key and the sprite path. The size sets the
// object, its picture and, scaled down, its collider.
constexpr AttackArt kAttacks[] = {{"Claw", 96, {-310.0f, -220.0f}},
                                  {"Arrow", 72, {0.0f, 0.0f}},
                                  {"Orb", 56, {0.0f, 0.0f}},
                                  {"Rock", 64, {0.0f, 0.0f}},
                                  {"Fireball", 72, {0.0f, 0.0f}}};

// Both tints are laid over the character as coloured copies of its own sprite, so they follow its
// outline.
constexpr Engine::Color kDamageTint{1.0f, 0.32f, 0.28f, 0.75f};
constexpr Engine::Color kFrozenTint{0.55f, 0.85f, 1.0f, 0.65f};

std::shared_ptr<Engine::Sprite> LoadSprite(const std::string& key) {
    return UiBuildUtil::LoadSprite(key);
}

// Placed from the bottom centre of the parent: the enemy's feet.
Engine::RectTransform* Node(const char* name, Engine::Transform* parent, Engine::Vector2 size, Engine::Vector2 at,
                            Engine::Vector2 pivot = {0.5f, 0.5f}) {
    return UiBuildUtil::Box(name, parent, {0.5f, 0.0f}, pivot, at, size);
}

Engine::Image* Picture(const char* name, Engine::Transform* parent, const std::shared_ptr<Engine::Sprite>& sprite,
                       Engine::Vector2 size, Engine::Vector2 at, Engine::Vector2 pivot, Engine::Color color) {
    Engine::Image* image = UiBuildUtil::AddImage(Node(name, parent, size, at, pivot), "", color);
    image->SetSprite(sprite);
    return image;
}

// Feet at the pivot; the picture's own margin puts them 12 units (24 on a boss) above its bottom edge.
Engine::GameObject* BuildEnemy(const EnemyArt& art) {
    const float size = art.boss ? 200.0f : 160.0f;
    // Height of the drawn feet above the picture's bottom edge, scaled from picture to object
    // size: 160 * 12 / 256 = 7.5 for a normal enemy and 200 * 24 / 512 = 9.375 for a boss. The
    // pictures are lowered by this much so that the feet meet the pivot.
    const float feet = size * (art.boss ? 24.0f / 512.0f : 12.0f / 256.0f);
    auto sprite = LoadSprite(std::string("Sprite/Enemy/") + art.name);

    Engine::GameObject* go = Engine::GameObject::CreateTemplate(std::string("Enemy/") + art.name, true);
    go->SetLayer(EnemyLayers::EnemyBody);
    Engine::RectTransform* self = go->GetRectTransform();
    self->SetAnchorMin({0.5f, 0.5f});
    self->SetAnchorMax({0.5f, 0.5f});
    // With the pivot at the bottom centre, placing the enemy means placing its feet.
    self->SetPivot({0.5f, 0.0f});
    self->SetSizeDelta({size, size});

    EnemyViewParts parts;
    // A child of the enemy itself and not of Root, so moving Root leaves the shadow on the ground.
    parts.shadow = Node("Shadow", self, {size * 0.75f, size * 0.16f}, {0.0f, 0.0f});
    UiBuildUtil::AddImage(parts.shadow, "Sprite/Effect/Shadow");

    parts.rootRectTransform = Node("Root", self, {size, size}, {0.0f, 0.0f}, {0.5f, 0.0f});
    Engine::Transform* root = parts.rootRectTransform;
    parts.charaImage =
        Picture("Chara", root, sprite, {size, size}, {0.0f, -feet}, {0.5f, 0.0f}, Engine::Color::White());
    // The character's own animation states come with its controller; the view only sets the speed.
    parts.animator = parts.charaImage->GetGameObject()->AddComponent<Engine::Animator>();
    // Carries the same size and offset as the character, so the tint inside it lines up. The
    // group's alpha of 0 hides it at the start.
    Engine::RectTransform* mask = Node("DamageMask", root, {size, size}, {0.0f, -feet}, {0.5f, 0.0f});
    parts.damageMask = mask->GetGameObject()->AddComponent<Engine::CanvasGroup>();
    parts.damageMask->SetAlpha(0.0f);
    Picture("Tint", mask, sprite, {size, size}, {0.0f, 0.0f}, {0.5f, 0.0f}, kDamageTint);
    Engine::Image* frozen = Picture("Frozen", root, sprite, {size, size}, {0.0f, -feet}, {0.5f, 0.0f}, kFrozenTint);
    // Hidden by being inactive, unlike the damage tint, which is hidden by its alpha.
    frozen->GetGameObject()->SetActive(false);
    parts.frozenObject = frozen->GetGameObject();

    // A point without size at the height of the collider's centre; change the two factors of 0.45
    // together to keep them matched.
    parts.centerRectTransform = Node("Center", self, {0.0f, 0.0f}, {0.0f, size * 0.45f});
    parts.priorityRectTransform = Node("Priority", self, {8.0f, 8.0f}, {0.0f, 0.0f});
    parts.priorityImage = parts.priorityRectTransform->GetGameObject()->AddComponent<Engine::Image>();
    // Anchors run off to the left, and the third is also raised by the enemy's height. At size 200
    // they stand at x -180, -280 and -380, the last one at y 200; at size 160 the two are at -144
    // and -224.
    for (int i = 0; i < art.callInAnchors; ++i)
        parts.enemySpawnTransforms.push_back(
            Node("CallIn", self, {0.0f, 0.0f}, {-size * (0.9f + 0.5f * static_cast<float>(i)), i == 2 ? size : 0.0f}));

    HpGaugeView* gauge = BattleSharedAssets::BuildHpGauge(self, size * 0.8f, 18.0f, false);
    // Puts the gauge at y 94 for a normal enemy and 114 for a boss.
    gauge->GetRectTransform()->SetAnchoredPosition({0.0f, size * 0.5f + 14.0f});
    parts.hpGauge = gauge;

    auto* collider = go->AddComponent<Engine::BoxCollider2D>();
    // Narrower and lower than the picture: at size 160 the box is 112 by 128 with its centre 72
    // above the feet, so it reaches from 8 to 136.
    collider->SetSize({size * 0.7f, size * 0.8f});
    collider->SetOffset({0.0f, size * 0.45f});
    parts.damageableCollision = go->AddComponent<DamageableCollision>();
    parts.damageableCollision->SetCollider(collider);
    // Comes last, because the parts are handed over as they stand at this call.
    go->AddComponent<EnemyView>()->SetParts(parts);
    return go;
}

Engine::GameObject* BuildAttack(const AttackArt& art) {
    Engine::GameObject* go = Engine::GameObject::CreateTemplate(std::string("EnemyAttack/") + art.name, true);
    go->SetLayer(EnemyLayers::EnemyAttack);
    Engine::RectTransform* self = go->GetRectTransform();
    self->SetAnchorMin({0.5f, 0.5f});
    self->SetAnchorMax({0.5f, 0.5f});
    self->SetSizeDelta({art.size, art.size});
    // Matters for Claw, the one row whose place is not the centre.
    self->SetAnchoredPosition(art.place);
    Engine::Image* image = UiBuildUtil::AddImage(
        UiBuildUtil::Box("Image", self, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {art.size, art.size}),
        std::string("Sprite/EnemyAttack/") + art.name);
    auto* collider = go->AddComponent<Engine::BoxCollider2D>();
    // The hit box is 0.6 of the picture, so Claw's 96 gives 57.6 and the picture's edges can
    // overlap a body without a contact.
    collider->SetSize({art.size * 0.6f, art.size * 0.6f});
    auto* attack = go->AddComponent<AttackCollision>();
    attack->SetCollider(collider);
    auto* erasable = go->AddComponent<ErasableCollision>();
    go->AddComponent<EnemyAttackView>()->SetParts(self, image->GetRectTransform(), attack, erasable);
    return go;
}

Engine::GameObject* BuildSpawnEffect() {
    Engine::GameObject* go = Engine::GameObject::CreateTemplate(std::string(EnemyAssets::SpawnEffectKey), true);
    Engine::RectTransform* self = go->GetRectTransform();
    self->SetSizeDelta({220.0f, 220.0f});
    self->SetAnchoredPosition({0.0f, 80.0f});
    Engine::Image* image = UiBuildUtil::AddImage(self, "Sprite/Effect/Summon");
    go->AddComponent<SpawnEffectView>()->SetImage(image);
    return go;
}

// Reads a colour written as "#" and six hex digits. An absent entry, a value that is not a string
// or a text of another length gives the fallback.
Engine::Color ReadColor(const nlohmann::json& j, const char* name, Engine::Color fallback) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_string()) return fallback;
    const std::string text = it->get<std::string>();
    if (text.size() != 7 || text[0] != '#') return fallback;
    try {
        // Text without a leading hex digit, such as "#zzzzzz", makes stoul throw, which also ends
        // in the fallback.
        return Engine::Color::FromHex(static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16)));
    } catch (const std::exception&) {
        return fallback;
    }
}

}  // namespace

// Takes the bare name, "Slime" and not "Enemy/Slime", and returns null for a name that is not in
// the table.
Engine::GameObject* EnemyAssets::BuildEnemyTemplate(std::string_view name) {
    for (const EnemyArt& art : kEnemies)
        if (name == art.name) return BuildEnemy(art);
    return nullptr;
}

// These keys must stay in step with the ones Register adds: a key listed here without an entry
// there has nothing to load.
std::vector<std::string> EnemyAssets::TemplateKeys() {
    std::vector<std::string> keys;
    for (const EnemyArt& art : kEnemies) keys.push_back(std::string("Enemy/") + art.name);
    for (const AttackArt& art : kAttacks) keys.push_back(std::string("EnemyAttack/") + art.name);
    keys.push_back(std::string(SpawnEffectKey));
    keys.push_back(EnemyView::BossMaterialKey);
    return keys;
}

void EnemyAssets::Register(Engine::AssetCatalog& catalog) {
    // The type is added only if the catalog does not know it yet, since it may have been
    // registered before. Fields absent from the data fall back to white for the colours and 0 for
    // the amounts.
    if (!catalog.FindType(MaterialType))
        catalog.RegisterDataType<Engine::Material>(std::string(MaterialType), [](const nlohmann::json& j) {
            auto material = std::make_shared<Engine::Material>();
            material->SetColor(ReadColor(j, "Color", Engine::Color::White()));
            material->SetColor(Engine::Material::kFlashColor, ReadColor(j, "FlashColor", Engine::Color::White()));
            material->SetFloat(Engine::Material::kFlashAmount, j.value("FlashAmount", 0.0f));
            material->SetFloat(Engine::Material::kFade, j.value("Fade", 0.0f));
            return material;
        });
    catalog.AddData(EnemyView::BossMaterialKey, std::string(MaterialType), "materials/EnemyBoss.json");
    for (const EnemyArt& art : kEnemies)
        catalog.AddTemplate(std::string("Enemy/") + art.name, [art] { return BuildEnemy(art); });
    for (const AttackArt& art : kAttacks)
        catalog.AddTemplate(std::string("EnemyAttack/") + art.name, [art] { return BuildAttack(art); });
    catalog.AddTemplate(std::string(SpawnEffectKey), BuildSpawnEffect);
}
