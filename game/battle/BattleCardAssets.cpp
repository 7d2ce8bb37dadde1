/*
 * Builds the battle card's object tree in code: a card root that holds the back, and beside it a
 * spark effect for the activation. The parts are made first and handed to the BattleCardView
 * together at the end. Register makes the same tree available as a catalogue template.
 */
#include "game/battle/BattleCardAssets.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/ui/Image.h"
#include "game/battle/BattleCardView.h"
#include "game/cards/CardsAssets.h"
#include "game/services/ParticleController.h"
#include "game/services/RectStretchUtility.h"

namespace {

constexpr const char* kSparkSprite = "Sprite/Effect/HitSpark";
constexpr Engine::Color kSpark = Engine::Color::FromHex(0xF5C542);

}  // namespace

// With a parent the card is created under it; without one it becomes a template, which is how
// Register calls it.
BattleCardView* BattleCardAssets::BuildBattleCard(Engine::Transform* parent) {
    Engine::GameObject* root = parent ? Engine::GameObject::CreateUI("BattleCard", parent)
                                      : Engine::GameObject::CreateTemplate("BattleCard", true);
    root->GetRectTransform()->SetSizeDelta({kCardWidth, kCardHeight});

    Engine::GameObject* cardRoot = Engine::GameObject::CreateUI("CardRoot", root->GetTransform());
    RectStretchUtility::StretchToParent(*cardRoot->GetRectTransform());
    // The back faces the other way, so that it faces the screen while the card root is turned over.
    Engine::GameObject* back = Engine::GameObject::CreateUI("CardBack", cardRoot->GetTransform());
    RectStretchUtility::StretchToParent(*back->GetRectTransform());
    back->GetTransform()->SetLocalRotation(Engine::Quaternion::Euler({0.0f, 180.0f, 0.0f}));
    auto* backImage = back->AddComponent<Engine::Image>();
    backImage->SetSprite(CardsAssets::Art(CardsAssets::CardBackSprite));
    backImage->SetRaycastTarget(false);
    // The back starts hidden; the view receives it through SetParts.
    back->SetActive(false);

    Engine::GameObject* sparks = Engine::GameObject::CreateUI("ActivateParticle", root->GetTransform());
    auto* system = sparks->AddComponent<Engine::ParticleSystem>();
    Engine::ParticleSystem::MainModule& main = system->Main();
    main.Duration = 0.4f;
    // Without looping or playing on awake, the effect is a single burst that has to be started
    // explicitly.
    main.Loop = false;
    main.PlayOnAwake = false;
    // Sparks are born at time 0 and live 0.35 to 0.6 s, so some outlast the 0.4 s duration.
    main.StartLifetime = {0.35f, 0.6f};
    main.StartSpeed = {220.0f, 420.0f};
    main.StartSize = {28.0f, 48.0f};
    main.StartRotation = {0.0f, 360.0f};
    main.StartColor = kSpark;
    main.StopAction = Engine::ParticleSystemStopAction::Callback;
    // No steady emission: all 22 sparks come from the one burst at time 0.
    system->Emission().RateOverTime = 0.0f;
    system->Emission().Bursts = {{0.0f, 22}};
    system->Shape().Radius = 50.0f;
    system->SizeOverLifetime().Enabled = true;
    // Sparks shrink to 0.3 of their start size over their life, the largest from 48 to 14.4.
    system->SizeOverLifetime().Size.keys = {{0.0f, 1.0f}, {1.0f, 0.3f}};
    system->ColorOverLifetime().Enabled = true;
    // Only the alpha changes along these keys, so the sparks keep their start colour while they
    // fade out; the alpha blend below makes the fade visible.
    system->ColorOverLifetime().Color.keys = {{0.0f, Engine::Color::White()}, {1.0f, Engine::Color(1, 1, 1, 0)}};
    system->Renderer().Sprite = CardsAssets::Art(kSparkSprite);
    system->Renderer().Blend = Engine::BlendMode::Alpha;
    auto* particle = sparks->AddComponent<ParticleController>();
    particle->Reset();

    auto* view = root->AddComponent<BattleCardView>();
    // The card root is passed without the sparks, which hang on the outer root and so do not turn
    // over with the card.
    view->SetParts(cardRoot->GetRectTransform(), particle, back);
    return view;
}

void BattleCardAssets::Register(Engine::AssetCatalog& catalog) {
    catalog.AddTemplate(BattleCardKey, [] { return BuildBattleCard(nullptr)->GetGameObject(); });
}
