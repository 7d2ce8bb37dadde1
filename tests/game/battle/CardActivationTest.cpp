/*
 * Fires cards through the battle deck and checks what comes of them: the power, timing and target
 * of the attacks, and the changes to the knight, the buffs and the money. A replacement enemy
 * service hands out the one enemy a test places, and a recording factory notes the attacks asked
 * for. An activation clears the buffs and gives its rank bonuses at once, while attacks and card
 * actions follow in later frames. A test therefore sets ranks, buffs and enemy first, then fires,
 * then steps, and only then looks.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Async.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "game/app/CardBookSaveData.h"
#include "game/combat/EnemyModel.h"
#include "game/combat/IEnemyService.h"
#include "game/combat/IPlayerAttackFactory.h"
#include "game/combat/PlayerAttackModel.h"
#include "game/combat/PlayerAttackView.h"
#include "game/master/MasterLimits.h"
#include "support/BattleBench.h"

namespace {

// Effects and rank bonuses of the shipped cards that these tests fire (the shipped tables lack most cases).
// Cards: 1 sword, 5 axe, 9 bomb, 10 bomb 2, 13 and 14 ice bolts, 17 thunder (magic), 21 buckler (shield),
// 25 leap boots (jump), 29 potion (heal), 33 whetstone (weapon power), 37 twin strike (attack count),
// 45 giant rune (weapon size).
const char* kEffects = R"({"Rows": [
  {"ID": 1, "CardId": 13, "EffectType": 3, "Value1": 1000, "Value2": -1},
  {"ID": 2, "CardId": 13, "EffectType": 3, "Value1": -1, "Value2": -1},
  {"ID": 3, "CardId": 14, "EffectType": 3, "Value1": -1, "Value2": -1},
  {"ID": 4, "CardId": 14, "EffectType": 3, "Value1": 1500, "Value2": -1},
  {"ID": 5, "CardId": 10, "EffectType": 5, "Value1": 1, "Value2": -1},
  {"ID": 6, "CardId": 10, "EffectType": 5, "Value1": 2, "Value2": -1},
  {"ID": 7, "CardId": 5, "EffectType": 6, "Value1": 10, "Value2": -1},
  {"ID": 8, "CardId": 5, "EffectType": 6, "Value1": 20, "Value2": -1},
  {"ID": 9, "CardId": 37, "EffectType": 1, "Value1": 2, "Value2": -1},
  {"ID": 10, "CardId": 37, "EffectType": 2, "Value1": 30, "Value2": -1}
]})";
// A card at rank n has the first n of its rows here, and at rank 0 none. The buckler (21) at rank
// 1 has just its critical rate of 100, and at rank 2 also a shield bonus of 4; the bomb (9) at
// rank 2 drops 3 + 2 coins. The order of a card's rows therefore matters to the tests. Card 999 is
// in no catalogue and stands for an additional attack that cannot be made.
const char* kRankEffects = R"({"Rows": [
  {"ID": 1, "CardId": 1, "RankEffectType": 5, "Value1": 100, "Value2": -1},
  {"ID": 2, "CardId": 5, "RankEffectType": 5, "Value1": 50, "Value2": -1},
  {"ID": 3, "CardId": 5, "RankEffectType": 4, "Value1": 2, "Value2": -1},
  {"ID": 4, "CardId": 29, "RankEffectType": 1, "Value1": 7, "Value2": -1},
  {"ID": 5, "CardId": 21, "RankEffectType": 5, "Value1": 100, "Value2": -1},
  {"ID": 6, "CardId": 21, "RankEffectType": 3, "Value1": 4, "Value2": -1},
  {"ID": 7, "CardId": 9, "RankEffectType": 7, "Value1": 3, "Value2": -1},
  {"ID": 8, "CardId": 9, "RankEffectType": 7, "Value1": 2, "Value2": -1},
  {"ID": 9, "CardId": 17, "RankEffectType": 4, "Value1": 1, "Value2": -1},
  {"ID": 10, "CardId": 17, "RankEffectType": 6, "Value1": 29, "Value2": -1},
  {"ID": 11, "CardId": 17, "RankEffectType": 6, "Value1": 999, "Value2": -1},
  {"ID": 12, "CardId": 17, "RankEffectType": 6, "Value1": 1, "Value2": -1}
]})";

// The nearest enemy is whichever the test names.
class StubEnemies : public IEnemyService {
public:
    // Counting the calls lets a test see the moment at which an attack has picked its target,
    // before any attack object exists.
    std::shared_ptr<EnemyModel> GetNearestEnemy() override {
        ++asked;
        return nearest;
    }
    // The spawn calls hand back finished tasks, so a caller that awaits them goes on at once and
    // no enemy appears beside the one a test places.
    Engine::Task<void> SpawnEnemiesAsync(std::string, bool, bool, Engine::CancellationToken) override {
        return Engine::Async::CompletedTask();
    }
    Engine::Task<void> SpawnEnemiesAsync(std::vector<int>, bool, bool, Engine::CancellationToken) override {
        return Engine::Async::CompletedTask();
    }
    Engine::Task<void> SpawnEnemyAsync(int, bool, bool, Engine::Ref<Engine::RectTransform>,
                                       Engine::CancellationToken) override {
        return Engine::Async::CompletedTask();
    }
    Engine::Task<void> SpawnWaveAsync(std::string, Engine::CancellationToken) override {
        return Engine::Async::CompletedTask();
    }
    void StartMoveAll() override {}
    void ResetCounters() override {}
    void DamageAllEnemies(int) override {}
    void SetDropOverride(int) override {}

    // Null until a test places an enemy, which is how the tests play a battle with nobody to hit.
    std::shared_ptr<EnemyModel> nearest;
    int asked = 0;
};

// Records every attack asked for, with the frame it was asked in, and makes a bare attack object for it.
class RecordingAttackFactory : public IPlayerAttackFactory {
public:
    // One finished creation. The view is a Ref, which turns false once its object is destroyed,
    // while the shared model stays readable, so a test can still ask where a vanished attack was
    // aimed.
    struct Made {
        int frame;
        std::string assetLabel;
        AttackData::Ptr data;
        CardActionKind action;
        Engine::Transform* parent;
        std::shared_ptr<PlayerAttackModel> model;
        Engine::Ref<PlayerAttackView> view;
    };

    // Not a coroutine itself: it moves its arguments into the static one below, whose by-value
    // parameters live as long as the task. The factory is passed as a plain pointer and must
    // outlive the task; the fixture holds it.
    Engine::Task<PlayerAttackCreation> CreateAsync(PlayerAttackInitParam param, Engine::CancellationToken ct) override {
        return Create(this, std::move(param), std::move(ct));
    }

    std::vector<Made> made;
    // Frames the creation takes (a template still loading).
    int delayFrames = 0;
    // Called after the delay and before the attack is made, so a test can change the enemies in
    // the middle of a creation. It runs only when delayFrames is above 0.
    std::function<void()> whileCreating;

private:
    static Engine::Task<PlayerAttackCreation> Create(RecordingAttackFactory* self, PlayerAttackInitParam param,
                                                     Engine::CancellationToken ct) {
        // Read before the wait, so a delayed creation is still recorded with the frame it was
        // asked for in.
        const int frame = Engine::Time::FrameCount();
        if (self->delayFrames > 0) {
            auto wait = Engine::Async::DelayFrame(self->delayFrames, ct);
            co_await wait;
            if (self->whileCreating) self->whileCreating();
        }
        auto model = std::make_shared<PlayerAttackModel>(param.AttackData(), param.AttackType());
        PlayerAttackView* view = Engine::GameObject::Create("Attack")->AddComponent<PlayerAttackView>();
        // Recorded last: an attack whose creation is still waiting is not yet in the list.
        self->made.push_back({frame, param.AssetLabel(), param.AttackData(), param.AttackType(), param.Parent(), model,
                              Engine::Ref<PlayerAttackView>(view)});
        co_return PlayerAttackCreation{model, Engine::Ref<PlayerAttackView>(view)};
    }
};

// Runs the battle parts without the full scene, with the enemies and, unless a test asks for the
// real ones, the attacks replaced. The pointers to deck, buffs and player are filled by
// StartBattle and are null in a test that starts the bench itself.
class CardActivationTest : public Testing::BattleBench {
protected:
    // With `realAttacks` the scene's own attack factory makes the attacks, with their templates and motions.
    void StartBattle(Engine::Json saveData = Engine::Json::object(), bool realAttacks = false) {
        Testing::BattleStart start{.data = Testing::BattleData::Shipped,
                                   .tables = {{"CardEffectMaster", kEffects}, {"CardRankEffectMaster", kRankEffects}},
                                   .saveData = std::move(saveData),
                                   .mainCanvas = true,
                                   .combat = realAttacks};
        // The registrations are handed over before Start, so the battle's objects are built with
        // the replacements. The lambda captures the fixture, whose two shared objects exist from
        // its construction.
        start.registrations.push_back([this, realAttacks](Engine::ContainerBuilder& b) {
            b.RegisterInstance(enemies).As<IEnemyService>();
            if (!realAttacks) b.RegisterInstance(attacks).As<IPlayerAttackFactory>();
        });
        Start(start);
        ASSERT_FALSE(HasFatalFailure());
        deck = Resolve<BattleDeckController>();
        buffs = Resolve<PlayerAttackBuffModel>();
        player = Resolve<PlayerModel>();
        // 50 of 100 HP leaves room for the heals below, so that none is cut off at the maximum: 50
        // + 7 + 6 is still only 63.
        player->SetupHp(100, 50.0f);
    }
    // Writes the rank into the loaded card book, where it stays until set again. The entry is
    // dereferenced unchecked, so the card must be one the book knows.
    void SetRank(int cardId, int rank) { SaveService().GetCardBookSaveData()->GetEntry(cardId)->Rank.SetValue(rank); }
    // Makes a new enemy at each call. An attack already following the former one keeps its old
    // target.
    void PlaceEnemy() {
        enemies->nearest = std::make_shared<EnemyModel>(1, 100.0f, 1, 1, 0, 0, 0);
        enemies->nearest->SetPosition({300.0f, 20.0f, 0.0f});
    }
    // Fires the card as the lane does (from the lane) with its own catalogue numbers.
    void Fire(int cardId, bool fromLane = true, int additivePower = 0) {
        const CardData::Ptr card = CardData::GetById(cardId);
        // Ends only this helper, so an id outside the catalogue fires nothing. Tests of such ids
        // call ActivateCard themselves.
        ASSERT_TRUE(card);
        // Noted before the activation, as the zero point of SecondsOf. A second Fire moves it, and
        // the attacks of the first can then no longer be timed.
        firedAt = Engine::Time::FrameCount();
        deck->ActivateCard({cardId, card->Power, additivePower, card->MaxHitCount, fromLane});
    }
    // Seconds after the last Fire at which attack i was asked for.
    double SecondsOf(size_t i) const { return (attacks->made[i].frame - firedAt) / 60.0; }

    std::shared_ptr<StubEnemies> enemies = std::make_shared<StubEnemies>();
    std::shared_ptr<RecordingAttackFactory> attacks = std::make_shared<RecordingAttackFactory>();
    std::shared_ptr<BattleDeckController> deck;
    std::shared_ptr<PlayerAttackBuffModel> buffs;
    std::shared_ptr<PlayerModel> player;
    int firedAt = 0;
};

// One frame at 60 a second and a little for rounding. Attacks and coins can only come on whole
// frames, so a time such as 0.04 s, which is 2.4 frames, cannot be met exactly.
constexpr double kFrame = 1.0 / 60.0 + 1e-4;

TEST_F(CardActivationTest, DamageFollowsTheFormulaAndCriticalsTripleIt) {
    StartBattle();
    ASSERT_FALSE(HasFatalFailure());
    PlaceEnemy();
    struct Case {
        const char* what;
        int cardId;
        int rank;
        int powerUpBuff;  // next weapon power-up percent waiting for the card
        int additive;
        float damage;
        bool critical;
    };
    // The percentages add up and act on the card's power, the additive power comes after them, and
    // a critical triples the whole. Axe: 20% + 15% = 35%, so 6 * 1.35 + 1 = 9.1. Sword at rank 1:
    // (10 + 2) * 3 = 36. The ranks used give a critical rate of 0 or 100, so no case depends on
    // chance.
    const Case cases[] = {
        {"plain sword", 1, 0, 0, 0, 10.0f, false},
        {"sword with additive power", 1, 0, 0, 7, 17.0f, false},
        {"sword with a 35% buff", 1, 0, 35, 0, 13.5f, false},
        {"sword at crit rate 100", 1, 1, 0, 2, 36.0f, true},
        {"axe: the last power-up effect (20%) and a 15% buff", 5, 0, 15, 1, 6.0f * 1.35f + 1.0f, false},
        {"potion, not a weapon: the buff is not used", 29, 0, 50, 0, 6.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rank and buff are set anew for each case, as ranks outlast a case and a card fired from
        // the lane clears the buff.
        SetRank(c.cardId, c.rank);
        buffs->nextWeaponPowerUpPercent = c.powerUpBuff;
        attacks->made.clear();
        Fire(c.cardId, true, c.additive);
        // An activation makes no attack in its own frame, so the frames must pass before the list
        // is read.
        Step(2);
        ASSERT_EQ(attacks->made.size(), 1u);
        const AttackData& data = *attacks->made[0].data;
        EXPECT_FLOAT_EQ(data.Power(), c.damage);
        EXPECT_EQ(data.IsCritical(), c.critical);
        EXPECT_EQ(data.HitSoundId(), CardData::GetById(c.cardId)->HitSoundId);
    }
}

TEST_F(CardActivationTest, EveryAttackRollsItsOwnCritical) {
    StartBattle();
    ASSERT_FALSE(HasFatalFailure());
    PlaceEnemy();
    // The axe at rank 2: three attacks, each at a 50% critical chance.
    SetRank(5, 2);
    SetRank(1, 0);
    int criticals = 0;
    int mixed = 0;
    for (int n = 0; n < 40; ++n) {
        attacks->made.clear();
        // Not from the lane, so forty activations in a row leave the buffs untouched and the three
        // attacks come from the rank alone.
        Fire(5, false);
        // The attacks come 0.2 s apart, at frames 0, 12 and 24 or one later, so 30 frames see all
        // three before the list is cleared for the next round.
        Step(30);
        ASSERT_EQ(attacks->made.size(), 3u);
        int c = 0;
        for (const auto& m : attacks->made) c += m.data->IsCritical() ? 1 : 0;
        criticals += c;
        // One roll shared by an activation would give 0 or 3 criticals. Only separate rolls can
        // give 1 or 2.
        if (c == 1 || c == 2) ++mixed;
    }
    // 40 activations of 3 attacks are 120 rolls, with 60 criticals expected and a standard
    // deviation of about 5.5. The limits lie more than five deviations off, so chance will hardly
    // ever fail the test.
    EXPECT_GT(criticals, 30);
    EXPECT_LT(criticals, 90);
    EXPECT_GT(mixed, 0) << "one activation's attacks differ";
    // Rank 0: never a critical.
    attacks->made.clear();
    // Thirty activations in one frame: none waits for or replaces another, so each brings its own
    // attack.
    for (int n = 0; n < 30; ++n) Fire(1);
    Step(2);
    ASSERT_EQ(attacks->made.size(), 30u);
    for (const auto& m : attacks->made) EXPECT_FALSE(m.data->IsCritical());
}

TEST_F(CardActivationTest, AWeaponUsesTheWaitingBuffsAndTheActivationClearsThem) {
    StartBattle();
    ASSERT_FALSE(HasFatalFailure());
    PlaceEnemy();
    // The count is the whole number of attacks, not an extra, and rests at 1. That is why cleared
    // means 1 for it and 0 for the other buffs.
    buffs->attackCount = 3;
    buffs->nextHitCountBonus = 2;
    buffs->weaponSizeUpPercent = 40;
    buffs->nextWeaponPowerUpPercent = 100;
    buffs->AddWeaponPower(5);
    Fire(1);
    // Checked without stepping: the buffs are cleared inside the call, yet the attacks below still
    // use them. The activation must therefore take their values before it clears them, or the
    // three attacks would shrink to a single plain one.
    EXPECT_EQ(buffs->attackCount, 1);
    EXPECT_EQ(buffs->nextHitCountBonus, 0);
    EXPECT_EQ(buffs->weaponSizeUpPercent, 0);
    EXPECT_EQ(buffs->nextWeaponPowerUpPercent, 0);
    EXPECT_EQ(buffs->WeaponPower(), 5) << "the weapon power stays";
    EXPECT_TRUE(attacks->made.empty()) << "the activation ends before its first attack";

    Step(30);
    ASSERT_EQ(attacks->made.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(SecondsOf(i), 0.2 * static_cast<double>(i), kFrame);
        const auto& m = attacks->made[i];
        // The sword's 10 doubled by the waiting 100%. The weapon power of 5 is not in it; Fire
        // handed over an additive power of 0.
        EXPECT_FLOAT_EQ(m.data->Power(), 20.0f);
        EXPECT_EQ(m.data->MaxHitCount(), CardData::GetById(1)->MaxHitCount + 2);
        EXPECT_EQ(m.data->SizeUpPercent(), 40);
        EXPECT_EQ(m.assetLabel, CardData::GetById(1)->AttackAssetLabel);
        EXPECT_EQ(m.parent, Locator(LocatorKind::PlayerAttack));
        // The target position is the enemy's, so the enemy must still be where it was placed.
        EXPECT_EQ(m.model->TargetPosition().Value(), enemies->nearest->GetPosition());
    }
    // Three attacks, but one fired card: the lane counts activations.
    EXPECT_EQ(Resolve<CardLaneModel>()->ActivationCount(), 1);

    // A weapon that is not from the lane (an additional attack) neither uses nor clears the buffs.
    buffs->attackCount = 3;
    buffs->nextHitCountBonus = 2;
    attacks->made.clear();
    Fire(1, false);
    Step(30);
    EXPECT_EQ(attacks->made.size(), 1u);
    EXPECT_EQ(attacks->made[0].data->MaxHitCount(), CardData::GetById(1)->MaxHitCount);
    EXPECT_EQ(buffs->attackCount, 3);
    // Any card from the lane clears them, unused.
    Fire(29);
    EXPECT_EQ(buffs->attackCount, 1);
    EXPECT_EQ(buffs->nextHitCountBonus, 0);
}

TEST_F(CardActivationTest, FreezeAndEraseComeFromTheCardsEffects) {
    StartBattle();
    ASSERT_FALSE(HasFatalFailure());
    PlaceEnemy();
    struct Case {
        int cardId;
        float frozenSeconds;
        int erase;
    } const cases[] = {
        {13, 2.0f, 0},   // 1000 then -1: the second wins, -1 is 2000 ms
        {14, 1.5f, 0},   // -1 then 1500
        {10, -1.0f, 3},  // erases add up; no freeze
        {1, -1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cardId);
        attacks->made.clear();
        Fire(c.cardId);
        Step(2);
        ASSERT_EQ(attacks->made.size(), 1u);
        const AttackData& data = *attacks->made[0].data;
        // No freeze may be any value of 0 or below, so the exact number is compared only where a
        // freeze is expected.
        if (c.frozenSeconds > 0)
            EXPECT_FLOAT_EQ(data.FrozenSeconds(), c.frozenSeconds);
        else
            EXPECT_LE(data.FrozenSeconds(), 0.0f);
        EXPECT_EQ(data.EraseCount(), c.erase);
    }
}

TEST_F(CardActivationTest, EachActionKindActsOnThePlayerOrTheBuffsWithTheDamage) {
    StartBattle();
    ASSERT_FALSE(HasFatalFailure());
    PlaceEnemy();
    int attacksPlayed = 0;
    std::vector<float> jumps;
    auto playSub = player->AttackRequested().Subscribe([&](const Engine::Unit&) { ++attacksPlayed; });
    auto jumpSub = player->JumpRequested().Subscribe([&](const PlayerJumpRequest& r) { jumps.push_back(r.Power); });

    Fire(29);  // potion: heals its power
    Step(2);
    // 50 HP and the potion's 6.
    EXPECT_FLOAT_EQ(player->GetHp(), 56.0f);
    SetRank(21, 1);  // buckler at crit rate 100: the shield is the tripled damage
    Fire(21);
    Step(2);
    // 6 * 3. The buckler's bonus of 4 belongs to its second rank and must not be in here.
    EXPECT_EQ(player->Shield().Value(), 18);
    Fire(25);
    Step(2);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_FLOAT_EQ(jumps[0], static_cast<float>(CardData::GetById(25)->Power));
    Fire(33);
    Step(2);
    EXPECT_EQ(buffs->WeaponPower(), CardData::GetById(33)->Power);
    Fire(45);
    Step(2);
    // The card's own activation clears the size-up first, and its action sets it a frame later.
    // The other way round the card would wipe out what it had just given.
    EXPECT_EQ(buffs->weaponSizeUpPercent, CardData::GetById(45)->Power);
    // Twin strike: sets the next weapon's attack count and, through its effects, its hit bonus and power-up; its
    // own activation cleared the size-up that waited.
    Fire(37);
    Step(2);
    EXPECT_EQ(buffs->attackCount, CardData::GetById(37)->Power);
    EXPECT_EQ(buffs->nextHitCountBonus, 2);
    EXPECT_EQ(buffs->nextWeaponPowerUpPercent, 30);
    EXPECT_EQ(buffs->weaponSizeUpPercent, 0);
    EXPECT_EQ(buffs->WeaponPower(), CardData::GetById(33)->Power);
    // One for each card fired above: potion, buckler, leap boots, whetstone, giant rune and twin
    // strike. The knight plays an attack even for cards that strike nobody.
    EXPECT_EQ(attacksPlayed, 6);
    playSub->Dispose();
    jumpSub->Dispose();
}

TEST_F(CardActivationTest, WithNoEnemyACardMakesNoAttackButItsRankBonusesStillCount) {
    StartBattle();
    ASSERT_FALSE(HasFatalFailure());
    // Both are set before any enemy is placed, since this part is about cards that find no target.
    SetRank(29, 1);  // potion: HealPlus 7
    SetRank(21, 2);  // buckler: ShieldPlus 4
    Fire(29);
    Fire(21);
    Step(30);
    // The list stays empty for 30 frames, so an activation without an enemy gives up instead of
    // waiting for one to come.
    EXPECT_TRUE(attacks->made.empty());
    EXPECT_FLOAT_EQ(player->GetHp(), 57.0f) << "the rank bonus heals, the action does not";
    EXPECT_EQ(player->Shield().Value(), 4);

    PlaceEnemy();
    Fire(29);
    Step(2);
    // 57 HP from before, then 7 and 6.
    EXPECT_FLOAT_EQ(player->GetHp(), 70.0f) << "bonus 7 at once, then the action's 6";
}

TEST_F(CardActivationTest, CoinDropsComeOneAtATimeFromThePlayer) {
    StartBattle();
    ASSERT_FALSE(HasFatalFailure());
    auto money = Resolve<MoneyModel>();
    money->SetValue(10);
    // Moved away from where the knight stood, so that coins dropped from a default place would be
    // noticed.
    player->SetPosition({-200.0f, 5.0f, 0.0f});
    std::vector<std::pair<int, CounterDrop>> drops;
    // Keeps the frame beside the drop, so that the spacing of the coins can be checked as well as
    // their number.
    auto sub = money->Dropped().Subscribe([&](const CounterDrop& d) {
        drops.push_back({Engine::Time::FrameCount(), d});
    });
    SetRank(9, 2);  // CoinDrop 3 + 2
    Fire(9);
    // No enemy is placed, and the coins come all the same. The fifth is due at 0.16 s, about ten
    // frames in, so 20 are enough.
    Step(20);
    ASSERT_EQ(drops.size(), 5u);
    for (size_t k = 0; k < drops.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR((drops[k].first - firedAt) / 60.0, 0.04 * static_cast<double>(k), kFrame);
        // A drop carries the money total after it, not its own worth: from 10 the five coins
        // report 11, 12, 13, 14 and 15.
        EXPECT_EQ(drops[k].second.Value, 11 + static_cast<int>(k));
        EXPECT_EQ(drops[k].second.Position, player->GetPosition());
    }
    EXPECT_EQ(money->GetValue(), 15);
    sub->Dispose();
}

// A coin drop the table makes huge shows a bounded row of coins that still brings the whole amount.
TEST_F(CardActivationTest, AHugeCoinDropShowsABoundedRowOfCoinsWorthTheWholeAmount) {
    const std::string ranks =
        R"({"Rows": [{"ID": 1, "CardId": 9, "RankEffectType": 7, "Value1": 1000000, "Value2": -1}]})";
    // Starts the bench directly, because StartBattle brings its own rank table. The members that
    // Fire needs are therefore filled in here by hand.
    Testing::BattleStart start{
        .data = Testing::BattleData::Shipped, .tables = {{"CardRankEffectMaster", ranks}}, .mainCanvas = true};
    start.registrations.push_back([this](Engine::ContainerBuilder& b) {
        b.RegisterInstance(enemies).As<IEnemyService>();
        b.RegisterInstance(attacks).As<IPlayerAttackFactory>();
    });
    Start(start);
    ASSERT_FALSE(HasFatalFailure());
    deck = Resolve<BattleDeckController>();
    player = Resolve<PlayerModel>();
    auto money = Resolve<MoneyModel>();
    money->SetValue(0);
    int drops = 0;
    auto sub = money->Dropped().Subscribe([&](const CounterDrop&) { ++drops; });
    SetRank(9, 1);
    Fire(9);
    // One coin every 0.04 s up to the limit, turned into frames, with 20 to spare. Without the
    // limit a million coins would take 40000 seconds.
    Step(static_cast<int>(MasterLimits::MaxCoinsShown * 0.04 * 60.0) + 20);
    EXPECT_EQ(drops, MasterLimits::MaxCoinsShown);
    // The whole amount must arrive although the coins are fewer, so they have to be worth more
    // than one each.
    EXPECT_EQ(money->GetValue(), 1000000);
    sub->Dispose();
}

TEST_F(CardActivationTest, AdditionalAttacksFollowTheCardsOwnAttacks) {
    StartBattle();
    ASSERT_FALSE(HasFatalFailure());
    PlaceEnemy();
    // Thunder at rank 4: 2 attacks, then the potion at 0.4 s, an unknown card (left out), the sword at 0.8 s.
    SetRank(17, 4);
    SetRank(29, 1);
    // Thunder is magic, not a weapon, so this count is cleared but not used: it makes 1 + 1
    // attacks from its rank.
    buffs->attackCount = 3;
    Fire(17);
    EXPECT_EQ(buffs->attackCount, 1);
    buffs->attackCount = 3;  // waiting for the next lane card: the additional sword must not use it
    // One second covers the last slot at 0.8 s. The slots are 0.2 s apart and go on after the
    // card's own two attacks; the unknown card makes nothing, but its slot at 0.6 s still passes.
    Step(60);
    ASSERT_EQ(attacks->made.size(), 4u) << Errors();
    const std::string thunder = CardData::GetById(17)->AttackAssetLabel;
    EXPECT_EQ(attacks->made[0].assetLabel, thunder);
    EXPECT_EQ(attacks->made[1].assetLabel, thunder);
    EXPECT_NEAR(SecondsOf(1), 0.2, kFrame);
    EXPECT_EQ(attacks->made[2].assetLabel, CardData::GetById(29)->AttackAssetLabel);
    EXPECT_NEAR(SecondsOf(2), 0.4, 2 * kFrame) << "its own first attack waits a frame more";
    EXPECT_EQ(attacks->made[3].assetLabel, CardData::GetById(1)->AttackAssetLabel);
    EXPECT_NEAR(SecondsOf(3), 0.8, 2 * kFrame);
    EXPECT_FLOAT_EQ(attacks->made[3].data->Power(), static_cast<float>(CardData::GetById(1)->Power));
    EXPECT_FLOAT_EQ(player->GetHp(), 63.0f) << "the additional potion brings its own rank bonus (7) and heals (6)";
    EXPECT_EQ(buffs->attackCount, 3) << "an additional attack resets no buffs";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "card 999"));
}

TEST_F(CardActivationTest, AnAttackFollowsItsTargetAndFindsANewOneWhenItIsGone) {
    StartBattle();
    ASSERT_FALSE(HasFatalFailure());
    PlaceEnemy();
    Fire(1);
    Step(2);
    ASSERT_EQ(attacks->made.size(), 1u);
    // A reference into the list, so it is used only until the next Fire; a growing vector may move
    // its elements.
    const auto& first = attacks->made[0];
    enemies->nearest->SetPosition({250.0f, 40.0f, 0.0f});
    // Checked without a frame in between: the attack hears of the enemy's move at once.
    EXPECT_EQ(first.model->TargetPosition().Value(), Engine::Vector3(250.0f, 40.0f, 0.0f));
    Engine::Object::Destroy(first.view->GetGameObject());
    // Lets the destruction go through before the enemy moves again.
    Step();
    enemies->nearest->SetPosition({100.0f, 0.0f, 0.0f});
    EXPECT_EQ(first.model->TargetPosition().Value(), Engine::Vector3(250.0f, 40.0f, 0.0f))
        << "the follow ends with the attack's object";

    // The target dies while its attack is being made: the attack aims at the nearest one then.
    attacks->delayFrames = 2;
    auto other = std::make_shared<EnemyModel>(2, 100.0f, 1, 1, 0, 0, 0);
    other->SetPosition({500.0f, 0.0f, 0.0f});
    // Both this hook and the next capture the test's locals by reference, so no creation may be
    // left waiting when the test ends.
    attacks->whileCreating = [&] {
        enemies->nearest->Dispose();
        enemies->nearest = other;
    };
    Fire(1);
    Step(5);
    ASSERT_EQ(attacks->made.size(), 2u);
    EXPECT_EQ(attacks->made[1].model->TargetPosition().Value(), other->GetPosition());
    other->SetPosition({450.0f, 0.0f, 0.0f});
    EXPECT_EQ(attacks->made[1].model->TargetPosition().Value(), other->GetPosition());

    // And when no enemy is left by then, the attack flies at where its target was and the card's action does not
    // happen.
    const Engine::Vector3 lastSeen = other->GetPosition();
    attacks->whileCreating = [&] {
        enemies->nearest->Dispose();
        enemies->nearest = nullptr;
    };
    Fire(29);
    Step(5);
    ASSERT_EQ(attacks->made.size(), 3u);
    EXPECT_EQ(attacks->made[2].model->TargetPosition().Value(), lastSeen);
    // The potion is at rank 0 here, so there is no bonus either and the HP stays where StartBattle
    // put it.
    EXPECT_FLOAT_EQ(player->GetHp(), 50.0f);
}

// The real sword, whose template is still loading when its target dies with no other enemy left: it still flies,
// along its line towards where the target was, every frame, and ends with its lifetime.
TEST_F(CardActivationTest, AnAttackWhoseTargetDiedFliesOnAndEnds) {
    StartBattle(Engine::Json::object(), true);
    ASSERT_FALSE(HasFatalFailure());
    PlaceEnemy();
    const Engine::Vector3 start = player->GetPosition();
    // Straight up, so that the flight changes y alone and any drift in x shows as an error.
    enemies->nearest->SetPosition(start + Engine::Vector3{0.0f, 3.0f, 0.0f});  // straight above the knight
    Fire(1);
    // Waits until the attack has asked for its target, as the enemy must die after it was chosen.
    // The check that follows makes sure that no attack object is there yet.
    ASSERT_TRUE(StepUntil([&] { return enemies->asked > 0; }, 10));
    ASSERT_TRUE(Live<PlayerAttackView>().empty()) << "the template is still loading";
    enemies->nearest->Dispose();
    enemies->nearest = nullptr;
    ASSERT_TRUE(StepUntil([&] { return !Live<PlayerAttackView>().empty(); }, 60)) << Errors();
    Engine::Ref<PlayerAttackView> sword(Live<PlayerAttackView>().front());
    Engine::Vector3 last = sword->GetTransform()->Position();
    int frames = 0;
    // The limit makes an attack that never ends fail the test instead of holding it up for good.
    while (sword && frames < 400) {
        Step();
        ++frames;
        // The sword may have been destroyed in the frame just stepped, so it is asked again before
        // its transform is read.
        if (!sword) break;
        const Engine::Vector3 p = sword->GetTransform()->Position();
        // 5 units a second are 0.083 a frame. A sword that stopped at the place of its dead
        // target, 3 units up, would fail here.
        ASSERT_GT(p.y - last.y, 0.05f) << "frame " << frames << ": flying up at 5 units a second";
        EXPECT_NEAR(p.x, start.x, 1e-3f);
        last = p;
    }
    EXPECT_FALSE(sword) << "still there after " << frames << " frames";
    // 5 s at 60 frames a second are 300 frames.
    EXPECT_NEAR(frames, 300, 2) << "its 5 s lifetime";
    EXPECT_EQ(Errors(), "");
}

TEST_F(CardActivationTest, DeckCardsFiredByTheLaneReachTheActivation) {
    StartBattle(Deck({1, 29}));
    ASSERT_FALSE(HasFatalFailure());
    PlaceEnemy();
    StartLane();
    ASSERT_FALSE(HasFatalFailure());
    // The lane fires both cards by itself, without Fire. The limit is 20 seconds, and one attack
    // is expected from each card.
    ASSERT_TRUE(StepUntil([&] { return attacks->made.size() == 2; }, 1200)) << Errors();
    EXPECT_EQ(Lane().ActivationCount(), 2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << Errors();
}

TEST_F(CardActivationTest, DisposingTheDeckCancelsTheAttacksAndCoinsStillWaiting) {
    StartBattle();
    ASSERT_FALSE(HasFatalFailure());
    PlaceEnemy();
    auto money = Resolve<MoneyModel>();
    buffs->attackCount = 3;
    SetRank(9, 2);
    Fire(1);
    Fire(9);
    // Disposed in the very frame of firing, before the first attack or coin has come, so nothing
    // at all may follow in the second stepped below.
    deck->Dispose();
    Step(60);
    EXPECT_TRUE(attacks->made.empty());
    EXPECT_EQ(money->GetValue(), 0);
    // A cancelled wait is an ordinary end and must not be logged as an error.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << Errors();
}

TEST_F(CardActivationTest, AnUnknownCardIsLoggedAndDoesNothing) {
    StartBattle();
    ASSERT_FALSE(HasFatalFailure());
    PlaceEnemy();
    buffs->attackCount = 3;
    // Sent straight to the deck, because Fire checks the catalogue first.
    deck->ActivateCard({999, 10, 0, 1, true});
    Step(2);
    EXPECT_TRUE(attacks->made.empty());
    // The card claims to come from the lane, which would clear the buffs. They stay, so an unknown
    // id has to be turned away before the clearing.
    EXPECT_EQ(buffs->attackCount, 3);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "fired card 999 is not in the catalogue"));
}

// A catalogue with a card beyond the card book's range (ids are no longer 1..n): the card fires at rank 0.
TEST_F(CardActivationTest, ACardWithoutABookEntryFiresAtRankZero) {
    const char* dir = std::getenv("VESSIN_ASSETS");
    // Without the environment variable the assets are found from this source file's own folder,
    // three levels up.
    const std::filesystem::path shipped =
        dir ? std::filesystem::path(dir) : std::filesystem::path(__FILE__).parent_path() / "../../../assets";
    std::ifstream file(shipped / "master" / "CardMaster.json");
    // The extra parentheses keep the line from being read as the declaration of a function.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Engine::Json cards;
    ASSERT_TRUE(Engine::ParseJson(text, cards).IsOk());
    // A copy of a shipped row, so the new card has valid values in the fields not changed below.
    Engine::Json extra = cards["Rows"][0];
    extra["ID"] = 100;
    extra["LevelUpCardID"] = -1;
    extra["Level"] = 9;
    cards["Rows"].push_back(extra);
    // Card 100 would crit always at rank 1.
    const std::string ranks =
        R"({"Rows": [{"ID": 1, "CardId": 100, "RankEffectType": 5, "Value1": 100, "Value2": -1}]})";
    Testing::BattleStart start{.data = Testing::BattleData::Shipped,
                               .tables = {{"CardMaster", Engine::DumpJson(cards)}, {"CardRankEffectMaster", ranks}},
                               .mainCanvas = true};
    start.registrations.push_back([this](Engine::ContainerBuilder& b) {
        b.RegisterInstance(enemies).As<IEnemyService>();
        b.RegisterInstance(attacks).As<IPlayerAttackFactory>();
    });
    Start(start);
    ASSERT_FALSE(HasFatalFailure());
    // These two lines hold the case to its point: the card is in the catalogue, but the book has
    // no entry for it.
    ASSERT_TRUE(CardData::GetById(100));
    ASSERT_FALSE(SaveService().GetCardBookSaveData()->GetEntry(100));
    PlaceEnemy();
    // Calls the deck directly, as this test starts the bench itself and leaves the deck member
    // that Fire uses unset.
    Resolve<BattleDeckController>()->ActivateCard({100, 10, 0, 1, true});
    Step(2);
    ASSERT_EQ(attacks->made.size(), 1u);
    // At rank 1 the rate of 100 would make this certain to be a critical, so a plain attack shows
    // that rank 0 was used.
    EXPECT_FALSE(attacks->made[0].data->IsCritical());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "card 100 has no card book entry"));
}

}  // namespace
