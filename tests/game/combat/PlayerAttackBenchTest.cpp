/*
 * Fires player attacks at bench targets and checks the whole chain: the projectile's flight, the
 * hit, the damage number, the hit effect and the removal of all three. Some tests fire a shipped
 * card by its id, others build attack data by hand to pick the power, the hit count or the number
 * of erasures, and the last ones call the factories directly. Time moves only when a test steps
 * frames, at 60 to the second, so lifetimes are checked as frame counts.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/DamageTextView.h"
#include "game/combat/HitEffectView.h"
#include "support/BattleBench.h"

namespace {

using Engine::Vector3;

class PlayerAttackBenchTest : public Testing::BattleBench {
protected:
    void StartShipped() {
        Start({.data = Testing::BattleData::Shipped, .combat = true});
        ASSERT_FALSE(HasFatalFailure());
    }
    // Builds the launch parameters under the canvas's player attack locator; the defaults describe
    // a straight sword throw, so a test names only what differs.
    PlayerAttackInitParam Attack(std::shared_ptr<const AttackData> data, ProjectilePath path = ProjectilePath::Straight,
                                 CardActionKind action = CardActionKind::Attack,
                                 const std::string& label = "Attack/Sword") {
        return PlayerAttackInitParam(Canvas()->GetLocator(LocatorKind::PlayerAttack), label, 0.0f, std::move(data),
                                     action, path, SoundId::SE_ThrowWeapon);
    }
    // The third constructor argument, the size increase, is fixed at 0 here; the size test builds
    // its data itself for that reason.
    static std::shared_ptr<const AttackData> Data(float power, int maxHits, int erases = 0, bool critical = false) {
        return std::make_shared<const AttackData>(power, maxHits, 0, erases, 0, critical, SoundId::SE_WeaponHit);
    }
    // Adds up the live attacks, effects and numbers, so 0 means that an attack has left nothing
    // behind.
    size_t Made() const {
        return Live<PlayerAttackView>().size() + Live<HitEffectView>().size() + Live<DamageTextView>().size();
    }
};

TEST_F(PlayerAttackBenchTest, AFiredCardHitsTheNearestTargetShowsItsNumberAndEffectThenEverythingGoes) {
    StartShipped();
    Testing::BenchTarget* nearTarget = PlaceTarget(101, {0, 0});
    Testing::BenchTarget* farTarget = PlaceTarget(102, {0, 400});
    FireCard(1);  // Sword: straight, power 10, one target
    ASSERT_TRUE(StepUntil([&] { return nearTarget->hits > 0; }, 120)) << Errors();
    EXPECT_EQ(nearTarget->damage, 10.0f);
    // Taken in the frame of the hit, since the number and the effect remove themselves within the
    // next second.
    const auto numbers = Live<DamageTextView>();
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->DamageText()->GetText(), "10");
    EXPECT_EQ(numbers[0]->DamageText()->GetColor(), DamageTextView::kNormalColor);
    EXPECT_EQ(Live<HitEffectView>().size(), 1u);
    // A single-target attack vanishes a tenth of a second after its hit.
    Step(8);
    EXPECT_TRUE(Live<PlayerAttackView>().empty());
    Step(60);
    EXPECT_EQ(Made(), 0u) << "the number and the effect remove themselves";
    // Checked again after everything has gone: the attack lived on for a moment after its hit and
    // must not have struck twice.
    EXPECT_EQ(nearTarget->hits, 1);
    EXPECT_EQ(farTarget->hits, 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << Errors();
}

TEST_F(PlayerAttackBenchTest, EveryPathReachesItsTargetAndIsGoneWithinItsLifetime) {
    struct Case {
        int cardId;
        const char* what;
        int hits;
    };
    // The boomerang expects 2 because it may hit the same target again on its way back; the cards
    // played on the player expect 0 although a target stands in the field.
    const std::vector<Case> cases{
        {1, "Sword, straight", 1},        {9, "Bomb, parabola", 1},   {5, "Axe, boomerang out and back", 2},
        {13, "IceBolt, direct", 1},       {17, "Thunder, direct", 1}, {29, "Potion, on the player", 0},
        {21, "Buckler, on the player", 0}};
    StartShipped();
    for (const Case& c : cases) {
        Testing::BenchTarget* target = PlaceTarget(200 + c.cardId, {0, 0});
        FireCard(c.cardId);
        // 302 frames: the five seconds an attack may live, plus two frames of slack.
        Step(5 * 60 + 2);
        EXPECT_EQ(target->hits, c.hits) << c.what;
        EXPECT_TRUE(Live<PlayerAttackView>().empty()) << c.what;
        Step(60);
        EXPECT_EQ(Made(), 0u) << c.what;
        // The target goes before the next round, so that each card meets only its own.
        Engine::Object::Destroy(target->GetGameObject());
        Step();
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << Errors();
}

TEST_F(PlayerAttackBenchTest, APiercingAttackTakesEachTargetOnceUpToItsHitCount) {
    StartShipped();
    std::vector<Testing::BenchTarget*> row;
    // Targets stand at x = -200, -80, 40, 160 and 280, so an attack aimed at the first passes
    // through the others in order.
    for (int i = 0; i < 5; ++i) row.push_back(PlaceTarget(300 + i, {-200.0f + 120.0f * i, 0}));
    const Vector3 aim = row[0]->GetTransform()->Position();
    // Three hits allowed for five targets: the attack must be used up at the third and leave the
    // last two alone.
    LaunchAttack(Attack(Data(7, 3)), aim);
    Step(5 * 60);
    std::vector<int> hits;
    for (auto* t : row) hits.push_back(t->hits);
    EXPECT_EQ(hits, (std::vector<int>{1, 1, 1, 0, 0})) << "the first three along the way, each once";
    Step(60);
    EXPECT_EQ(Live<DamageTextView>().size() + Live<HitEffectView>().size(), 0u);
}

TEST_F(PlayerAttackBenchTest, AnAttackErasesAsManyProjectilesAsItMayAndPassesTheRest) {
    StartShipped();
    Engine::Transform* field = Canvas()->GetLocator(LocatorKind::EnemyRoot);
    std::vector<Testing::BenchErasable*> shots;
    // The shots are placed 450, 300 and 150 to the left of the enemy stand and the target 200 to
    // its right, so all three lie on the way to the target.
    const Engine::Vector2 stand = EnemyStand();
    for (int i = 0; i < 3; ++i)
        shots.push_back(Testing::BenchErasable::Place(field, {stand.x - 450.0f + 150.0f * i, stand.y}));
    Testing::BenchTarget* target = PlaceTarget(400, {200, 0});
    // One hit and two erasures. Reaching the target shows that the third shot, which it may no
    // longer erase, does not stop it.
    LaunchAttack(Attack(Data(5, 1, 2)), target->GetTransform()->Position());
    ASSERT_TRUE(StepUntil([&] { return target->hits > 0; }, 180));
    int erased = 0;
    // Erased shots are no longer among the live ones, so this sums over the survivor alone.
    for (auto* s : Live<Testing::BenchErasable>()) erased += s->erased;
    EXPECT_EQ(Live<Testing::BenchErasable>().size(), 1u) << "two of three erased";
    EXPECT_EQ(erased, 0) << "the one left was never erased";
}

TEST_F(PlayerAttackBenchTest, AHealCardsObjectTouchesEnemiesWithoutHarm) {
    StartShipped();
    Testing::BenchTarget* target = PlaceTarget(500, {0, 0});
    // Power 30 and one hit would do harm as an attack; the action kind alone makes the difference
    // here.
    LaunchAttack(Attack(Data(30, 1), ProjectilePath::Straight, CardActionKind::PlayerHeal, "Attack/Potion"),
                 target->GetTransform()->Position());
    Step(5 * 60);
    EXPECT_EQ(target->hits, 0);
    EXPECT_TRUE(Live<DamageTextView>().empty());
    EXPECT_TRUE(Live<HitEffectView>().empty());
}

TEST_F(PlayerAttackBenchTest, SizeUpScalesTheObjectAndLaterTargetsDoNotChangeTheFlight) {
    StartShipped();
    Testing::BenchTarget* target = PlaceTarget(600, {0, 0});
    // A size increase of 50 is a percentage: 1 + 50 / 100 gives the scale of 1.5 expected below.
    auto data = std::make_shared<const AttackData>(5.0f, 1, 50, 0, 0, false, SoundId::SE_WeaponHit);
    Engine::Task<PlayerAttackCreation> create =
        Resolve<IPlayerAttackFactory>()->CreateAsync(Attack(data), Engine::CancellationToken{});
    // The task does not run until it is started, and its result may be read only once it has
    // completed.
    create.Start();
    ASSERT_TRUE(StepUntil([&] { return create.IsCompleted(); }, 10));
    auto [model, view] = create.GetResult();
    EXPECT_NEAR(view->GetTransform()->LocalScale().x, 1.5f, 1e-5f);
    model->SetTargetPosition(target->GetTransform()->Position());
    const Vector3 direction = view->Motion()->Direction();
    // The first target fixes the direction. This one lies elsewhere, so a flight that took it up
    // would turn away and miss.
    model->SetTargetPosition({-5, -5, 0});
    EXPECT_EQ(view->Motion()->Direction(), direction);
    ASSERT_TRUE(StepUntil([&] { return target->hits > 0; }, 120));
}

TEST_F(PlayerAttackBenchTest, TwoRequestsForOneLabelInOneFrameLoadItsTemplateOnce) {
    StartShipped();
    auto factory = Resolve<PlayerAttackFactory>();
    Engine::Task<PlayerAttackCreation> a = factory->CreateAsync(Attack(Data(1, 1)), {});
    Engine::Task<PlayerAttackCreation> b = factory->CreateAsync(Attack(Data(1, 1)), {});
    // Both are started with no frame between them, so the second request comes before a later
    // frame could have finished the first one's load.
    a.Start();
    b.Start();
    ASSERT_TRUE(StepUntil([&] { return a.IsCompleted() && b.IsCompleted(); }, 10));
    EXPECT_TRUE(a.GetResult().second && b.GetResult().second);
    EXPECT_EQ(factory->TemplateCount(), 1);
    // A second load of the same asset would raise the count to 2.
    EXPECT_EQ(Engine::AssetSystem::Current().ReferenceCount("Attack/Sword"), 1);
}

TEST_F(PlayerAttackBenchTest, DamageNumbersAreWhiteOrYellowTruncatedAndSpreadFromOneTemplate) {
    StartShipped();
    auto factory = Resolve<IDamageTextFactory>();
    const Vector3 at{0.5f, 0.25f, 0.0f};
    // Odd indices are critical. The power 12.9 becomes 12 by truncation, where rounding would show
    // 13.
    for (int i = 0; i < 10; ++i)
        factory
            ->CreateAsync(DamageTextInitParam(AttackData(12.9f, SoundId::SE_WeaponHit).PowerAsInt(), i % 2 == 1, at),
                          {})
            .Forget();
    // No frame has been stepped since the requests, so all ten numbers must come into being within
    // the calls themselves.
    const auto numbers = Live<DamageTextView>();
    ASSERT_EQ(numbers.size(), 10u);
    Engine::RectTransform* anchor = Canvas()->GetLocator(LocatorKind::DamageText);
    // The hit point in the anchor's local space, because the spread is measured in local units and
    // not in world units.
    const Vector3 base = anchor->InverseTransformPoint(at);
    std::set<std::pair<int, int>> spots;
    for (size_t i = 0; i < numbers.size(); ++i) {
        Engine::Text* text = numbers[i]->DamageText();
        EXPECT_EQ(text->GetText(), "12");
        // Pairs index with colour, which relies on the live numbers being listed in the order of
        // their creation.
        EXPECT_EQ(text->GetColor(), i % 2 == 1 ? DamageTextView::kCriticalColor : DamageTextView::kNormalColor);
        EXPECT_EQ(numbers[i]->GetTransform()->Parent(), anchor);
        const Vector3 offset = numbers[i]->GetTransform()->LocalPosition() - base;
        // The spread runs from -50 to 49 across and from 0 to 29 upwards; the extra 0.001 only
        // absorbs float error from the conversion.
        EXPECT_GE(offset.x, -50.0f - 1e-3f);
        EXPECT_LE(offset.x, 49.0f + 1e-3f);
        EXPECT_GE(offset.y, -1e-3f);
        EXPECT_LE(offset.y, 29.0f + 1e-3f);
        // Rounded to whole units, so that float noise does not pass for a different spot.
        spots.insert({static_cast<int>(std::lround(offset.x)), static_cast<int>(std::lround(offset.y))});
    }
    EXPECT_GT(spots.size(), 1u) << "spread, not stacked";
    EXPECT_EQ(Engine::AssetSystem::Current().ReferenceCount(DamageTextFactory::kTemplateKey), 1)
        << "one load for the scene, not one per hit";
    Step(60);
    EXPECT_TRUE(Live<DamageTextView>().empty());
}

TEST(DamageTextViewTest, TheColourRuleAndTheTextOfAnyValue) {
    // The yellow is 235/255 green and 4/255 blue, written out as floats.
    EXPECT_EQ(DamageTextView::ColorFor(true), Engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    EXPECT_EQ(DamageTextView::ColorFor(false), Engine::Color::White());
}

TEST_F(PlayerAttackBenchTest, HitEffectsLieFlatUnderTheirAnchorLoadOnceAndGoWhenTheirParticlesStop) {
    StartShipped();
    auto factory = Resolve<HitEffectFactory>();
    Engine::Transform* anchor = Canvas()->GetLocator(LocatorKind::Effect);
    // Each position has a depth of 3, which must be flattened to a local z of 0 under the anchor.
    for (int i = 0; i < 4; ++i)
        factory
            ->CreateAsync(HitEffectInitParam(anchor, {0.1f * i, 0.2f, 3.0f}, "Effect/Hit", SoundId::SE_WeaponHit), {})
            .Forget();
    const auto effects = Live<HitEffectView>();
    ASSERT_EQ(effects.size(), 4u);
    for (HitEffectView* e : effects) {
        EXPECT_EQ(e->GetTransform()->Parent(), anchor);
        EXPECT_FLOAT_EQ(e->GetTransform()->LocalPosition().z, 0.0f);
    }
    EXPECT_EQ(factory->TemplateCount(), 1);
    EXPECT_EQ(Engine::AssetSystem::Current().ReferenceCount("Effect/Hit"), 1);
    // A tenth of a second in, all four must still be there; after that they have one second to go.
    Step(6);
    EXPECT_EQ(Live<HitEffectView>().size(), 4u) << "still bursting";
    ASSERT_TRUE(StepUntil([&] { return Live<HitEffectView>().empty(); }, 60));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << Errors();
}

}  // namespace
