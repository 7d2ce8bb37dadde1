/*
 * Builds the fight's object templates in code: the knight, one attack per family, the hit effect
 * and the damage number. Register gives the catalog a build function under each key; each builder
 * makes a root with TemplateRoot, adds children and components, and returns the finished object.
 * The animation clips address children by name, so the names given to the children and the paths
 * used in the curves must agree. FightTemplateKeys lists the keys a fight uses, including the
 * enemies' but not the knight's.
 */
#include "game/combat/CombatAssets.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticle.h"
#include "game/battle_shared/BattleSharedAssets.h"
#include "game/battle_shared/HpGaugeView.h"
#include "game/combat/AttackCollision.h"
#include "game/combat/CombatLayers.h"
#include "game/combat/DamageTextDestroyer.h"
#include "game/combat/DamageTextFactory.h"
#include "game/combat/DamageTextView.h"
#include "game/combat/EnemyAssets.h"
#include "game/combat/HitEffectView.h"
#include "game/combat/PlayerAttackPresenter.h"
#include "game/combat/PlayerAttackView.h"
#include "game/combat/PlayerBodyCollision.h"
#include "game/combat/PlayerFactory.h"
#include "game/combat/PlayerJumpController.h"
#include "game/combat/PlayerView.h"
#include "game/services/ParticleController.h"
#include "game/services/UiBuildUtil.h"

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

constexpr Engine::Color kOutline = Engine::Color::FromHex(0x12172B);

// Centred in its parent, so `position` is an offset from the parent's centre.
RectTransform* Rect(const char* name, Engine::Transform* parent, Vector2 size, Vector2 position = {}) {
    return UiBuildUtil::Box(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

// A picture at its own size.
Engine::Image* Picture(const char* name, Engine::Transform* parent, const std::string& spriteKey,
                       Vector2 position = {}) {
    // The zero size lasts only until SetNativeSize replaces it with the sprite's own.
    Engine::Image* image = UiBuildUtil::AddImage(Rect(name, parent, {0, 0}, position), spriteKey);
    image->SetNativeSize();
    return image;
}

RectTransform* TemplateRoot(const char* name, Vector2 size) {
    GameObject* go = GameObject::CreateTemplate(name, true);
    RectTransform* rt = go->GetRectTransform();
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    // Both anchors lie on one point, so the size delta is the size itself.
    rt->SetSizeDelta(size);
    return rt;
}

// ---- the knight

// One pose picture on, the others off, for the whole clip.
std::shared_ptr<Engine::AnimationClip> PoseClip(const char* name, float length, bool loop, const char* pose) {
    auto clip = std::make_shared<Engine::AnimationClip>(name, length, loop);
    // Every pose gets a curve, the hidden ones too, so that a clip switches off whatever pose the
    // clip before it left on. The comparison goes through std::string to compare the text, not the
    // pointers.
    for (const char* other : CombatAssets::kKnightPoses)
        clip->SetCurve(
            other, Engine::AnimatedProperty::Active,
            {{0.0f, std::string(other) == pose ? 1.0f : 0.0f}, {length, std::string(other) == pose ? 1.0f : 0.0f}});
    return clip;
}

std::shared_ptr<const Engine::AnimatorController> KnightController() {
    auto idle = PoseClip("Idle", 1.2f, true, "Knight");
    // A slow bob: 5 units up at 0.6 s and back to 0 at 1.2 s, so the loop restarts without a jump.
    idle->SetCurve("Knight", Engine::AnimatedProperty::AnchoredPositionY, {{0.0f, 0.0f}, {0.6f, 5.0f}, {1.2f, 0.0f}});
    auto attack = PoseClip("Attack", 0.35f, false, "KnightAttack");
    // A lunge of 18 units in the first 0.1 s, drawn back over the remaining 0.25 s.
    attack->SetCurve("KnightAttack", Engine::AnimatedProperty::AnchoredPositionX,
                     {{0.0f, 0.0f}, {0.1f, 18.0f}, {0.35f, 0.0f}});
    // Two steps a loop: the stride picture, then the standing one a little higher.
    auto walk = std::make_shared<Engine::AnimationClip>("Walk", 0.5f, true);
    for (const char* pose : CombatAssets::kKnightPoses) {
        const std::string p = pose;
        const float stride = p == "KnightWalk" ? 1.0f : 0.0f;
        const float stand = p == "Knight" ? 1.0f : 0.0f;
        // The keys at 0.249 s and 0.25 s lie 1 ms apart to make the change of picture a cut: the
        // stride shows for the first half of the loop, the standing pose for the second. Poses
        // other than these two stay at 0 throughout.
        walk->SetCurve(pose, Engine::AnimatedProperty::Active,
                       {{0.0f, stride}, {0.249f, stride}, {0.25f, stand}, {0.5f, stand}});
    }
    // The keys start at 0.25 s, when the standing picture appears: it comes in 6 units up and
    // settles to 0 by the end of the loop.
    walk->SetCurve("Knight", Engine::AnimatedProperty::AnchoredPositionY, {{0.25f, 6.0f}, {0.5f, 0.0f}});
    auto dead = PoseClip("Dead", 0.4f, false, "KnightDead");
    auto controller = std::make_shared<Engine::AnimatorController>("Knight");
    controller->AddState("Idle", idle);
    // Attack is the one state that names a successor, Idle. Idle and Walk loop, and Dead has no
    // state to follow it.
    controller->AddState("Attack", attack, 1.0f, "Idle");
    controller->AddState("Walk", walk);
    controller->AddState("Dead", dead);
    return controller;
}

GameObject* BuildKnight() {
    RectTransform* root = TemplateRoot("Player", {256, 256});
    auto* view = root->GetGameObject()->AddComponent<PlayerView>();
    // The height root stands at the knight's chest: where attacks start and enemies aim, and what the jump lifts.
    RectTransform* height = Rect("HeightRoot", root, {0, 0}, {0, 0});
    RectTransform* charaRoot = Rect("CharaRoot", height, {256, 256});
    RectTransform* chara = Rect("CharaTransform", charaRoot, {256, 256});
    // The pictures are direct children of the animator's object and carry the pose names that the
    // clips use as paths. They start off, and the clips turn the right one on.
    for (const char* pose : CombatAssets::kKnightPoses)
        Picture(pose, chara, std::string("Sprite/Player/") + pose)->GetGameObject()->SetActive(false);
    // This one hangs beside the animator's object, not under it, so no clip switches it; the view
    // receives it as a part of its own.
    Engine::GameObject* jumpPose = Picture("KnightJump", charaRoot, "Sprite/Player/KnightJump")->GetGameObject();
    jumpPose->SetActive(false);
    auto* animator = chara->GetGameObject()->AddComponent<Engine::Animator>();
    animator->SetController(KnightController());
    RectTransform* maskRoot = Rect("DamageMask", charaRoot, {256, 256});
    auto* mask = maskRoot->GetGameObject()->AddComponent<Engine::CanvasGroup>();
    // Alpha 0 hides the hurt picture while its object stays active; the view gets the group as
    // damageMask.
    mask->SetAlpha(0.0f);
    Picture("Hurt", maskRoot, "Sprite/Player/KnightHurt");
    // Under the height root, so the body's collider rises with a jump. Centred 20 below the chest
    // and 190 high, it reaches from 115 below to 75 above.
    RectTransform* body = Rect("Body", height, {110, 190}, {0, -20});
    body->GetGameObject()->SetLayer(CombatLayers::PlayerBody);
    body->GetGameObject()->AddComponent<Engine::BoxCollider2D>()->SetSize({110, 190});
    auto* bodyCollision = body->GetGameObject()->AddComponent<PlayerBodyCollision>();
    auto* jump = root->GetGameObject()->AddComponent<PlayerJumpController>();
    jump->SetHeightRoot(height);
    // The gauge stays over the knight's head while it jumps.
    HpGaugeView* gauge = BattleSharedAssets::BuildHpGauge(root, 200.0f, 30.0f, true);
    gauge->GetRectTransform()->SetAnchoredPosition({0, 150});
    view->SetParts({.hpGauge = gauge,
                    .animator = animator,
                    .damageMask = mask,
                    .heightRoot = height,
                    .charaRoot = charaRoot,
                    .charaTransform = chara,
                    .bodyCollision = bodyCollision,
                    .jumpController = jump,
                    .jumpPose = jumpPose});
    return root->GetGameObject();
}

// ---- attacks

GameObject* BuildAttack(const std::string& family) {
    // FightTemplateKeys and Register put together the same key, so the prefix has to change in all
    // three places.
    const std::string key = "Attack/" + family;
    RectTransform* root = TemplateRoot(key.c_str(), {96, 96});
    GameObject* go = root->GetGameObject();
    go->SetLayer(CombatLayers::PlayerAttack);
    auto* collider = go->AddComponent<Engine::BoxCollider2D>();
    // 4 units smaller than the 96-unit root on each side.
    collider->SetSize({88, 88});
    auto* collision = go->AddComponent<AttackCollision>();
    collision->SetCollider(collider);
    auto* view = go->AddComponent<PlayerAttackView>();
    // The motion turns the attack's up axis towards its target; the pictures point right.
    RectTransform* pivot = Rect("Pivot", root, {96, 96});
    // A quarter turn about z carries the picture's right, (1, 0), to up, (0, 1), the axis that the
    // motion aims.
    pivot->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    Engine::Image* image = Picture("Image", pivot, "Sprite/Attack/" + family);
    view->SetParts(root, image, collision, nullptr);
    return go;
}

// ---- hit effect

GameObject* BuildHitEffect() {
    RectTransform* root = TemplateRoot(PlayerAttackPresenter::kHitEffectLabel, {128, 128});
    GameObject* go = root->GetGameObject();
    auto* ps = go->AddComponent<Engine::ParticleSystem>();
    auto& main = ps->Main();
    main.Duration = 0.1f;
    main.Loop = false;
    // Creating the object does not set off the sparks; they wait until the effect is played.
    main.PlayOnAwake = false;
    // With two values each spark draws its own between them. The longest-lived last 0.4 s, so the
    // effect stays visible well after its 0.1 s duration.
    main.StartLifetime = Engine::MinMaxCurve(0.25f, 0.4f);
    main.StartSpeed = Engine::MinMaxCurve(240.0f, 420.0f);
    main.StartSize = Engine::MinMaxCurve(30.0f, 48.0f);
    main.StartRotation = Engine::MinMaxCurve(0.0f, 360.0f);
    // No steady stream: the nine sparks come out together at time 0.
    ps->Emission().RateOverTime = Engine::MinMaxCurve(0.0f);
    ps->Emission().Bursts = {{0.0f, 9}};
    ps->Shape().Radius = 12.0f;
    ps->SizeOverLifetime().Enabled = true;
    // A factor on the start size over the spark's life: one of 48 units ends at 9.6.
    ps->SizeOverLifetime().Size.keys = {{0.0f, 1.0f}, {1.0f, 0.2f}};
    ps->ColorOverLifetime().Enabled = true;
    // Times are fractions of the spark's life: one living 0.4 s stays opaque until 0.24 s and then
    // fades out.
    ps->ColorOverLifetime().Color.keys = {
        {0.0f, Engine::Color::White()}, {0.6f, Engine::Color::White()}, {1.0f, Engine::Color::White().WithAlpha(0.0f)}};
    ps->Renderer().Sprite = UiBuildUtil::LoadSprite("Sprite/Effect/HitSpark");
    go->AddComponent<Engine::UIParticle>();
    auto* controller = go->AddComponent<ParticleController>();
    controller->Reset();
    go->AddComponent<HitEffectView>()->SetParticle(controller);
    return go;
}

// ---- damage number

std::shared_ptr<const Engine::AnimatorController> DamageTextController() {
    constexpr float kLength = 0.75f;
    auto clip = std::make_shared<Engine::AnimationClip>("Rise", kLength, false);
    // Fast, then slow: 48 units in the first 0.2 s, then 32 more in the remaining 0.55 s.
    clip->SetCurve("Body", Engine::AnimatedProperty::AnchoredPositionY,
                   {{0.0f, 0.0f}, {0.2f, 48.0f}, {kLength, 80.0f}});
    // Pops in at 1.4 times its size and is back to normal at 0.12 s. X and Y share the same keys
    // to keep the digits in proportion.
    clip->SetCurve("Body", Engine::AnimatedProperty::LocalScaleX, {{0.0f, 1.4f}, {0.12f, 1.0f}});
    clip->SetCurve("Body", Engine::AnimatedProperty::LocalScaleY, {{0.0f, 1.4f}, {0.12f, 1.0f}});
    // Alpha is set through a function on the canvas group: full until 0.45 s, then down to 0 over
    // the last 0.3 s.
    clip->SetCurve("", {{0.0f, 1.0f}, {0.45f, 1.0f}, {kLength, 0.0f}}, [](GameObject& go, float alpha) {
        if (auto* group = go.GetComponent<Engine::CanvasGroup>()) group->SetAlpha(alpha);
    });
    // Fires at the end of the clip, when the number has faded out; DamageTextDestroyer, on the
    // same object as the animator, has the whole number as its target.
    clip->AddEvent(kLength, DamageTextDestroyer::kEventName);
    auto controller = std::make_shared<Engine::AnimatorController>("DamageText");
    controller->AddState("Rise", clip);
    return controller;
}

GameObject* BuildDamageText() {
    RectTransform* root = TemplateRoot(DamageTextFactory::kTemplateKey, {320, 100});
    GameObject* go = root->GetGameObject();
    // The fade curve looks for this group and changes nothing if it is missing.
    go->AddComponent<Engine::CanvasGroup>();
    // The rise and scale curves find this child by the name "Body". They move the child, so the
    // root's own position stays free for placing the number.
    RectTransform* body = Rect("Body", root, {320, 100});
    Engine::Text* text = UiBuildUtil::AddLabel(body, "", 56.0f, true, Engine::Color::White());
    // A number wider than the 320-unit box runs past its edges instead of wrapping.
    text->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    text->SetOutline(kOutline, 4.0f);
    // The first hit would open the face and load the digits in the middle of the fight.
    text->PrepareGlyphs("0123456789");
    go->AddComponent<DamageTextView>()->SetText(text);
    go->AddComponent<DamageTextDestroyer>()->SetDestroyTarget(go);
    go->AddComponent<Engine::Animator>()->SetController(DamageTextController());
    return go;
}

}  // namespace

std::vector<std::string> CombatAssets::FightTemplateKeys() {
    std::vector<std::string> keys;
    for (const char* family : kAttackFamilies) keys.push_back(std::string("Attack/") + family);
    keys.push_back(PlayerAttackPresenter::kHitEffectLabel);
    keys.push_back(DamageTextFactory::kTemplateKey);
    for (std::string& key : EnemyAssets::TemplateKeys()) keys.push_back(std::move(key));
    return keys;
}

// The enemies' templates, though listed by FightTemplateKeys, are not added here.
void CombatAssets::Register(Engine::AssetCatalog& catalog) {
    catalog.AddTemplate(PlayerFactory::kTemplateKey, BuildKnight);
    // Each builder owns a copy of its family's name, so it can run after the loop has moved on.
    for (const char* family : kAttackFamilies)
        catalog.AddTemplate(std::string("Attack/") + family,
                            [name = std::string(family)] { return BuildAttack(name); });
    catalog.AddTemplate(PlayerAttackPresenter::kHitEffectLabel, BuildHitEffect);
    catalog.AddTemplate(DamageTextFactory::kTemplateKey, BuildDamageText);
}
