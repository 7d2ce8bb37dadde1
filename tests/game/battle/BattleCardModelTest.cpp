/*
 * Checks a card's model without a view: the offsets of its place in the deck, and what subscribers
 * hear when it is activated, given a new card or disposed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/battle/BattleCardModel.h"

namespace {

TEST(BattleCardModelTest, StackOffsetsCountFromEitherEndOfTheDeck) {
    BattleCardModel card(1, 1, 2);
    card.SetDeckSize(10);
    // Each step in the stack is (1, 1.5). With 10 cards and index 0 that is 10 steps from one end
    // and 0 from the other; at index 3 it is 7 and 3.
    EXPECT_EQ(card.GetStackOffset(true), (Engine::Vector3{10.0f, 15.0f, 0.0f}));
    EXPECT_EQ(card.GetStackOffset(false), (Engine::Vector3{0.0f, 0.0f, 0.0f}));
    card.AddPositionIndex(3);
    EXPECT_EQ(card.GetStackOffset(true), (Engine::Vector3{7.0f, 10.5f, 0.0f}));
    EXPECT_EQ(card.GetStackOffset(false), (Engine::Vector3{3.0f, 4.5f, 0.0f}));
}

TEST(BattleCardModelTest, EachActivationReportsTheCurrentNumbers) {
    BattleCardModel card(7, 2, 8);
    std::vector<CardActivation> seen;
    std::vector<BattleCardState> states;
    auto a = card.Activated().Subscribe([&](const CardActivation& x) { seen.push_back(x); });
    auto s = card.StateChanged().Subscribe([&](BattleCardState x) { states.push_back(x); });
    card.SetPower(12);
    card.SetHitCount(2);
    card.Activate();
    card.SetAdditivePower(4);
    card.Activate();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Power, 12);
    EXPECT_EQ(seen[0].AdditivePower, 0);
    EXPECT_EQ(seen[1].AdditivePower, 4);
    EXPECT_EQ(seen[1].HitCount, 2);
    EXPECT_TRUE(seen[1].FromLane);
    // InDeck comes ahead of the first activation. The second Activate leaves the state unchanged,
    // so it reports an activation but no new state.
    EXPECT_EQ(states, (std::vector<BattleCardState>{BattleCardState::InDeck, BattleCardState::Activate}));
    std::vector<int> changed;
    auto c = card.CardChanged().Subscribe([&](int id) { changed.push_back(id); });
    // The same model object takes on card 8, and subscribers get the new id.
    card.Reinitialize(8, 3, -1);
    EXPECT_EQ(changed, std::vector<int>{8});
    EXPECT_EQ(card.NextCardId(), -1);
    card.Dispose();
    card.Activate();
    EXPECT_EQ(seen.size(), 2u) << "a disposed card reports nothing";
}

}  // namespace
