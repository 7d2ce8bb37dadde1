/*
 * Builds the static card and effect catalogues from fixture tables and checks grouping, lookups,
 * merge chains and the handling of broken tables. The catalogues are shared state, so they are
 * rebuilt before each test, and a test that initialises the cards again replaces what its later
 * lookups see. Lookups that merely find nothing stay silent, while an invalid category or chain
 * position writes an error to the log. A table that cannot be built throws MasterDataError and
 * leaves the earlier cards in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/master/CardData.h"
#include "game/master/CardEffectData.h"
#include "game/master/CardRankEffectData.h"
#include "game/master/MasterDataError.h"
#include "support/EngineFixture.h"
#include "tests/game/master/MasterFixtures.h"

using Engine::LogLevel;

namespace {

// A null card becomes 0, so a lookup that leaves gaps can be compared as a plain list: cards {5,
// null, 5} give {5, 0, 5}.
std::vector<int> IdsOf(const std::vector<CardData::Ptr>& cards) {
    std::vector<int> ids;
    for (const auto& card : cards) ids.push_back(card ? card->Id : 0);
    return ids;
}

// The fixture cards: chain 1 -> 2 -> 3 (weapons), rare chain 4 -> 5 (defense), lone 6 (magic), 7 a level-2 card
// that no level-1 card leads to. No cards of categories Item and Action.
class CardCatalogueTest : public Testing::EngineFixture {
protected:
    // The effect catalogues are filled ahead of the cards, which expose their own Effects and
    // RankEffects. Each table is a temporary that lives only until its Initialize call returns, so
    // the catalogues have to hold whatever they need from the rows themselves.
    void SetUp() override {
        CardEffectData::Initialize(MasterFixtures::Load<CardEffectMaster>().get());
        CardRankEffectData::Initialize(MasterFixtures::Load<CardRankEffectMaster>().get());
        CardData::Initialize(MasterFixtures::Load<CardMaster>().get());
    }

    // Cards from inline rows: "id:level:levelUpCardId" each.
    static std::shared_ptr<CardMaster> Cards(const std::vector<std::string>& rows) {
        // "10:1:11" becomes a row with ID 10, Level 1 and LevelUpCardID 11. Columns left out keep
        // the row's defaults, so every card made here is a Weapon.
        std::string json = R"({"Rows":[)";
        for (size_t i = 0; i < rows.size(); ++i) {
            int id = 0, level = 0, next = 0;
            std::sscanf(rows[i].c_str(), "%d:%d:%d", &id, &level, &next);
            json += (i ? "," : "") + std::string(R"({"ID":)") + std::to_string(id) + R"(,"Level":)" +
                    std::to_string(level) + R"(,"LevelUpCardID":)" + std::to_string(next) + "}";
        }
        return MasterFixtures::FromText<CardMaster>(json + "]}");
    }
};

TEST_F(CardCatalogueTest, EffectCataloguesGroupRowsByCardInTableOrder) {
    EXPECT_EQ(CardEffectData::AllEffects().size(), 4u);
    auto effects = CardEffectData::GetByCardId(1);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0]->Id, 1);
    EXPECT_EQ(effects[0]->EffectType, CardEffectKind::NextHitCountUp);
    EXPECT_EQ(effects[0]->Value2, -1);
    EXPECT_EQ(effects[1]->EffectType, CardEffectKind::PowerUpPercent);
    EXPECT_TRUE(CardEffectData::GetByCardId(3).empty());

    auto ranks = CardRankEffectData::GetByCardId(1);
    ASSERT_EQ(ranks.size(), 3u);
    EXPECT_EQ(ranks[0]->Id, 1);
    EXPECT_EQ(ranks[1]->Id, 3);
    EXPECT_EQ(ranks[2]->Id, 4);
    // Each call gives a list of its own.
    auto again = CardRankEffectData::GetByCardId(1);
    again.clear();
    EXPECT_EQ(CardRankEffectData::GetByCardId(1).size(), 3u);

    EXPECT_EQ(CardEffectData::CreateFromRow(nullptr), nullptr);
    EXPECT_THROW(CardEffectData::Initialize(nullptr), MasterDataError);
    EXPECT_THROW(CardRankEffectData::Initialize(nullptr), MasterDataError);
}

TEST_F(CardCatalogueTest, CardsCarryTheirRowEffectsAndRankBonuses) {
    auto sword = CardData::GetById(1);
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->Category, CardCategory::Weapon);
    EXPECT_EQ(sword->AssetLabel, "Card_Sword1");
    EXPECT_EQ(sword->AttackAssetLabel, "Attack_Sword");
    EXPECT_EQ(sword->Power, 10);
    EXPECT_EQ(sword->MaxHitCount, 2);
    EXPECT_EQ(sword->LevelUpCardId, 2);
    EXPECT_FLOAT_EQ(sword->RotateSpeed, 0.5f);
    EXPECT_EQ(sword->ActivateSoundId, SoundId::SE_ThrowWeapon);
    EXPECT_EQ(sword->HitSoundId, SoundId::SE_WeaponHit);
    EXPECT_EQ(sword->FlavorLabel, "Flavor_Sword");
    EXPECT_EQ(sword->Effects.size(), 2u);
    EXPECT_EQ(CardData::GetById(6)->PowerCalcType, CardPowerBasis::TotalCardLevel);
    EXPECT_TRUE(CardData::GetById(3)->Effects.empty());
    EXPECT_TRUE(CardData::GetById(3)->RankEffects.empty());

    // Bonuses [HitPlus 1, PowerPlus 5, HitPlus 2]: rank r unlocks the first r.
    struct Case {
        int rank;
        int hitTotal;
    };
    // Rank 2 reaches [HitPlus 1, PowerPlus 5], so the hits total 1; rank 3 adds HitPlus 2 for 3.
    // Ranks below 1 unlock nothing, and rank 10 stops at the three bonuses there are. GetHitCount
    // adds the total to MaxHitCount, 2 + 3 = 5 at rank 3.
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{1, 1}, Case{2, 1}, Case{3, 3}, Case{10, 3}}) {
        EXPECT_EQ(sword->GetRankEffectTotal(CardRankEffectKind::HitPlus, c.rank), c.hitTotal) << c.rank;
        EXPECT_EQ(sword->GetHitCount(c.rank), 2 + c.hitTotal) << c.rank;
    }
    EXPECT_EQ(sword->GetRankEffectTotal(CardRankEffectKind::PowerPlus, 2), 5);
    EXPECT_EQ(sword->GetRankEffectValues(CardRankEffectKind::HitPlus, 3), (std::vector<int>{1, 2}));
    EXPECT_TRUE(sword->GetRankEffectValues(CardRankEffectKind::CoinDrop, 3).empty());
}

TEST_F(CardCatalogueTest, LookupsByIdLevelAndCategory) {
    EXPECT_EQ(IdsOf(CardData::AllCards()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(CardData::GetById(999), nullptr);
    // The result keeps the order, length and duplicates of the request, with null standing where
    // an id is unknown.
    EXPECT_EQ(IdsOf(CardData::GetByIds({5, 999, 5})), (std::vector<int>{5, 0, 5}));
    // Cards 2, 5 and 7 share level 2; the first one wins.
    EXPECT_EQ(CardData::FindByLevel(2)->Id, 2);
    EXPECT_EQ(CardData::FindByLevel(9), nullptr);
    EXPECT_EQ(IdsOf(CardData::FindAllByLevel(2)), (std::vector<int>{2, 5, 7}));

    EXPECT_EQ(CardData::CategoryCards().size(), 5u);
    EXPECT_EQ(IdsOf(CardData::GetByCategory(CardCategory::Weapon)), (std::vector<int>{1, 2, 3, 7}));
    EXPECT_EQ(IdsOf(CardData::GetByCategory(CardCategory::Defense)), (std::vector<int>{4, 5}));
    EXPECT_TRUE(CardData::GetByCategory(CardCategory::Action).empty());
    // Comparing addresses shows that the stored list itself is returned, and that a category's
    // value is its index in CategoryCards: Magic is 4.
    EXPECT_EQ(&CardData::GetByCategory(CardCategory::Magic), &CardData::CategoryCards()[4]);
    EXPECT_EQ(CardData::MaxCategoryCount(), 4);
    EXPECT_EQ(log.Entries().size(), 0u);

    // Outside the enumeration: an empty list and an error, never a read past the lists.
    EXPECT_TRUE(CardData::GetByCategory(static_cast<CardCategory>(5)).empty());
    EXPECT_TRUE(CardData::GetByCategory(static_cast<CardCategory>(-1)).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(CardCatalogueTest, MergeChains) {
    // A chain starts at a level-1 card, so 7 belongs to none and the lone 6 forms a chain of one.
    EXPECT_EQ(CardData::MergeChains(), (std::vector<std::vector<int>>{{1, 2, 3}, {4, 5}, {6}}));
    EXPECT_EQ(CardData::GetChainIndex(2), 0);
    EXPECT_EQ(CardData::GetChainIndex(5), 1);
    EXPECT_EQ(CardData::GetChainIndex(6), 2);
    EXPECT_EQ(CardData::GetChainIndex(7), -1);
    // Levels count from 1 within a chain, so (0, 3) is the third card of {1, 2, 3}.
    EXPECT_EQ(CardData::GetByChainAndLevel(0, 3)->Id, 3);
    EXPECT_EQ(CardData::GetByChainAndLevel(1, 1)->Id, 4);
    EXPECT_EQ(log.Entries().size(), 0u);

    // Outside a chain: null and an error each.
    EXPECT_EQ(CardData::GetByChainAndLevel(1, 3), nullptr);
    EXPECT_EQ(CardData::GetByChainAndLevel(0, 0), nullptr);
    EXPECT_EQ(CardData::GetByChainAndLevel(3, 1), nullptr);
    // -1 is what GetChainIndex gives for a card without a chain; passing it on ends in null and an
    // error.
    EXPECT_EQ(CardData::GetByChainAndLevel(-1, 1), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
}

TEST_F(CardCatalogueTest, BrokenCardTablesFailWithTheCardIdsAndKeepTheCatalogue) {
    struct Case {
        std::vector<std::string> cards;
        std::string message;
    };
    // In the second table card 12 leads back to 11, not to the start 10, so the loop check has to
    // notice any card already on the path. The message lists the path up to and including the
    // first repeat.
    const Case cases[] = {
        {{"10:1:11", "11:2:0", "10:3:0"}, "card id 10 occurs more than once"},
        {{"10:1:11", "11:2:12", "12:3:11"}, "merge chain of card 10 loops: 10 -> 11 -> 12 -> 11"},
        {{"20:1:21", "21:2:20"}, "merge chain of card 20 loops: 20 -> 21 -> 20"},
        {{"30:1:30"}, "merge chain of card 30 loops: 30 -> 30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            CardData::Initialize(Cards(c.cards).get());
            ADD_FAILURE() << "no failure";
        } catch (const MasterDataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // Still the seven fixture cards: a rejected table must not have replaced any part of the
        // old catalogue.
        EXPECT_EQ(CardData::AllCards().size(), 7u);
        EXPECT_NE(CardData::GetById(1), nullptr);
    }
    EXPECT_THROW(CardData::Initialize(nullptr), MasterDataError);
}

TEST_F(CardCatalogueTest, LinkToAMissingCardEndsTheChainThereWithAnError) {
    CardData::Initialize(Cards({"40:1:41", "41:2:99", "50:1:0"}).get());
    // Card 41 points at 99, which has no row, so the chain stops at 41. Card 50 has link 0, the
    // normal end of a chain, which is why there is just one error.
    EXPECT_EQ(CardData::MergeChains(), (std::vector<std::vector<int>>{{40, 41}, {50}}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "99"));
    // A rebuild starts the largest category size afresh.
    EXPECT_EQ(CardData::MaxCategoryCount(), 3);
}

}  // namespace
