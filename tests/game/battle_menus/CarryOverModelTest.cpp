/*
 * Checks the rules for choosing which cards to keep on the bare model, with no scene and no
 * frames. The calls go in a fixed order: an optional limit, then StartSelection with the deck,
 * then selecting and unselecting ids, while State tells whether the limit has been reached. The
 * table tests build a new model for each row, so no row sees the choices of another.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/battle_menus/CarryOverModel.h"

namespace {

class CarryOverModelTest : public ::testing::Test {
protected:
    // Subscribing delivers the current state at once, which is why the recorded list begins with
    // Hide before anything has been started.
    CarryOverModelTest() {
        sub = model.State.Subscribe([this](CarryOverState s) { states.push_back(s); });
    }

    CarryOverModel model;
    std::vector<CarryOverState> states;
    // Declared last and so destroyed first, while the list and the model it refers to still exist.
    Engine::DisposablePtr sub;
};

struct KeepCase {
    int maxKeep;  // -1: never set
    std::vector<int> deck;
    int keep;
};

TEST_F(CarryOverModelTest, StartingLowersTheKeepCountToTheDeckSize) {
    // The limit is only ever lowered: 5 with three cards becomes 3, while 2 stays 2 and -4 stays
    // -4. Without a limit the whole deck can be kept.
    const KeepCase cases[] = {
        {-1, {1, 2, 3}, 3}, {5, {1, 2, 3}, 3}, {2, {1, 2, 3}, 2}, {3, {1, 2, 3}, 3}, {2, {}, 0}, {-4, {1}, -4},
    };
    for (const KeepCase& c : cases) {
        CarryOverModel m;
        if (c.maxKeep != -1) m.SetMaxKeepCount(c.maxKeep);
        m.StartSelection(c.deck);
        EXPECT_EQ(m.MaxKeepCount.Value(), c.keep) << c.maxKeep;
        EXPECT_EQ(m.State.Value(), CarryOverState::Selecting) << "even with nothing to choose";
    }
    model.StartSelection({1, 2});
    EXPECT_EQ(states,
              (std::vector<CarryOverState>{CarryOverState::Hide, CarryOverState::Show, CarryOverState::Selecting}));
}

TEST_F(CarryOverModelTest, SelectionsMoveBetweenSelectingAndAllSelected) {
    model.SetMaxKeepCount(2);
    model.StartSelection({4, 5, 6, 7});
    model.SelectCard(5);
    EXPECT_EQ(model.State.Value(), CarryOverState::Selecting);
    model.SelectCard(7);
    EXPECT_EQ(model.State.Value(), CarryOverState::AllSelected);
    model.AddKeepCount();  // a granted ad
    EXPECT_EQ(model.State.Value(), CarryOverState::Selecting);
    EXPECT_EQ(model.MaxKeepCount.Value(), 3);
    model.SelectCard(4);
    EXPECT_EQ(model.State.Value(), CarryOverState::AllSelected);
    model.UnselectCard(5);
    EXPECT_EQ(model.State.Value(), CarryOverState::Selecting);
    EXPECT_EQ(model.SelectedCount.Value(), 2);
    // Ids stay in the order they were chosen: 5, 7, 4 without the 5 leaves 7, 4.
    EXPECT_EQ(model.SelectedCardIds, (std::vector<int>{7, 4}));
}

TEST_F(CarryOverModelTest, AnIdNeverKeptFreesNoSlot) {
    model.SetMaxKeepCount(1);
    model.StartSelection({4, 5});
    model.SelectCard(4);
    model.UnselectCard(5);
    EXPECT_EQ(model.SelectedCount.Value(), 1);
    EXPECT_EQ(model.State.Value(), CarryOverState::AllSelected);
    model.UnselectCard(4);
    // The second call finds nothing to remove, and the count has to stop at 0 and not drop to -1.
    model.UnselectCard(4);
    EXPECT_EQ(model.SelectedCount.Value(), 0);
}

struct UnselectedCase {
    std::vector<int> deck;
    std::vector<int> kept;
    std::vector<int> sold;
};

TEST_F(CarryOverModelTest, TheUnselectedCardsLoseOneOccurrencePerKeptId) {
    const UnselectedCase cases[] = {
        {{1, 2, 3}, {}, {1, 2, 3}},
        {{1, 2, 3}, {2}, {1, 3}},
        {{2, 1, 2, 3}, {2}, {1, 2, 3}},  // the other copy is still sold
        {{2, 1, 2, 3}, {2, 2}, {1, 3}},
        {{5, 5, 5}, {5, 5}, {5}},
        {{1, 2}, {9}, {1, 2}},  // an id the deck lacks removes nothing
        {{}, {}, {}},
    };
    for (const UnselectedCase& c : cases) {
        CarryOverModel m;
        // The limit equals the number of kept ids, so each selection fits.
        m.SetMaxKeepCount(static_cast<int>(c.kept.size()));
        m.StartSelection(c.deck);
        for (int id : c.kept) m.SelectCard(id);
        const std::vector<int> sold = m.GetUnselectedCardIds();
        EXPECT_EQ(sold, c.sold);
        EXPECT_EQ(m.DeckCardIds(), c.deck) << "the deck itself is left alone";
    }
}

}  // namespace
