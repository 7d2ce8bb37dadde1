/*
 * Checks the card screens' models and the card comparer by plain calls, with no canvas, frames or
 * views. The model tests subscribe a handler that records what it hears, make a few calls and
 * compare the whole record, so a missing, extra or misplaced notification fails. A subscription to
 * a value delivers the current one at once, which is why many records begin with an entry no call
 * made. The comparer is checked pair by pair and then by sorting a list in both directions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/cards/CardBookModel.h"
#include "game/cards/CardDetailModel.h"
#include "game/cards/CardEntryComparer.h"
#include "game/cards/ConfigModel.h"
#include "game/cards/MergeCardListModel.h"
#include "game/cards/ReadCardListModel.h"
#include "game/cards/SortOrderModel.h"
#include "game/cards/ToggleModel.h"

namespace {

// The two properties differ on purpose: the card id is announced even when it is set to the value
// it has, the visibility only when it changes.
TEST(CardModelsTest, TheCardDetailAnnouncesTheSameCardAgainSoItRefills) {
    CardDetailModel detail;
    std::vector<int> ids;
    auto sub = detail.CardId.Subscribe([&](int id) { ids.push_back(id); });
    detail.SetCardId(12);
    detail.SetCardId(12);
    detail.SetCardId(7);
    // The leading 0 is the value held at the time of subscribing, and the repeated 12 is the
    // second call with the same id.
    EXPECT_EQ(ids, (std::vector<int>{0, 12, 12, 7}));

    std::vector<CardDetailVisibility> shown;
    auto vis = detail.Visibility.Subscribe([&](CardDetailVisibility v) { shown.push_back(v); });
    detail.Show();
    detail.Show();
    EXPECT_EQ(shown, (std::vector<CardDetailVisibility>{CardDetailVisibility::Hide, CardDetailVisibility::Show}));
    detail.Dispose();
    detail.SetCardId(12);
    EXPECT_EQ(ids.size(), 4u) << "nobody hears a disposed model";
}

TEST(CardModelsTest, TheCardBookPublishesObtainedCardsAndOnlyNoticeChanges) {
    CardBookModel book;
    EXPECT_FALSE(book.IsShown());
    std::vector<int> one;
    std::vector<std::vector<int>> lists;
    std::vector<bool> notices;
    auto a = book.CardOwned.Subscribe([&](int id) { one.push_back(id); });
    auto b = book.CardsOwned.Subscribe([&](const std::vector<int>& ids) { lists.push_back(ids); });
    auto c = book.Notice.Subscribe([&](bool n) { notices.push_back(n); });
    book.MarkCardOwned(3);
    book.MarkCardOwned(3);
    book.MarkCardsOwned({1, 1, 2});
    book.SetNotice(true);
    book.SetNotice(true);
    book.Show();
    EXPECT_TRUE(book.IsShown());
    book.Hide();
    EXPECT_FALSE(book.IsShown());
    // No entry comes before the first 3: obtained cards are events without a current value, unlike
    // the notice, whose record starts with false.
    EXPECT_EQ(one, (std::vector<int>{3, 3})) << "the book itself ignores ids it already owns";
    // The list arrives as one event with its duplicate intact, so a listener has to cope with
    // repeated ids.
    EXPECT_EQ(lists, (std::vector<std::vector<int>>{{1, 1, 2}}));
    EXPECT_EQ(notices, (std::vector<bool>{false, true}));
}

TEST(CardModelsTest, TheDeckListReadsTheDeckControllersOwnList) {
    ReadCardListModel list;
    // Before any list has been handed over the model must read as empty.
    EXPECT_TRUE(list.CardIds().empty());
    // The list is shared and not copied, so the deck and the model look at the same vector and a
    // later pick needs no second SetCardIds.
    auto deck = std::make_shared<std::vector<int>>(std::vector<int>{4, 5});
    list.SetCardIds(deck);
    deck->push_back(6);  // a card picked after the list was handed over
    EXPECT_EQ(list.CardIds(), (std::vector<int>{4, 5, 6}));
    list.Show();
    EXPECT_EQ(list.Visibility.Value(), ReadCardListVisibility::Show);
}

TEST(CardModelsTest, TheToggleAndTheSortOrderNotifyOnlyChanges) {
    ToggleModel toggle;
    std::vector<bool> flags;
    auto a = toggle.IsOnProperty().Subscribe([&](bool on) { flags.push_back(on); });
    // The toggle starts as off, so this call changes nothing and adds no entry; the false in the
    // record comes from subscribing.
    toggle.SetOn(false);
    toggle.SetOn(true);
    toggle.SetOn(true);
    toggle.Toggle();
    EXPECT_EQ(flags, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(toggle.IsOn());

    SortOrderModel order;
    std::vector<SortOrder> orders;
    auto b = order.OrderProperty().Subscribe([&](SortOrder o) { orders.push_back(o); });
    order.Toggle();
    order.Toggle();
    EXPECT_EQ(orders, (std::vector<SortOrder>{SortOrder::Ascending, SortOrder::Descending, SortOrder::Ascending}));

    ConfigModel config;
    EXPECT_FALSE(config.IsShown());
    config.Show();
    EXPECT_TRUE(config.IsShown());
}

TEST(CardModelsTest, TheMergeListStoresTheIdsBeforeItsVisibilityIsHeard) {
    MergeCardListModel merge;
    std::vector<std::vector<int>> seen;
    // Reads the ids inside the handler. If the visibility changed before the ids were stored, the
    // handler would record the previous list.
    auto sub = merge.Visibility.Subscribe([&](MergeCardListVisibility) { seen.push_back(merge.CardIds); });
    merge.Show({1, 2, 2});
    merge.Hide({1, 3});
    merge.Hide({});  // already hidden: stored, nobody told
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{}, {1, 2, 2}, {1, 3}}));
    // The last Hide told nobody, yet it replaced {1, 3} with the empty list. Silence does not mean
    // that the ids stayed the same.
    EXPECT_TRUE(merge.CardIds.empty());
}

struct CompareCase {
    // The initialisers below give the level, the card id and whether the card is rare, in that
    // order.
    CardEntry x, y;
    int ascending;  // sign of Compare(x, y) with ascending true
};

// Rare cards with ids 159 to 168 are ranked as plain ones. Rare card 168 of level 1 therefore
// comes before a plain card of level 4, while rare card 169 of level 1 comes after a plain card of
// level 9.
const CompareCase kCompares[] = {
    {{3, 10, false}, {2, 11, false}, 1},   // plain cards by level
    {{2, 10, false}, {2, 11, false}, -1},  // then by id
    {{2, 10, false}, {2, 10, false}, 0},
    {{5, 160, true}, {4, 10, false}, 1},   // a rare card of the range sorts among the plain ones by level
    {{1, 159, true}, {4, 10, false}, -1},  // both ends of the range are inclusive
    {{1, 168, true}, {4, 10, false}, -1},
    {{1, 158, true}, {9, 10, false}, 1},  // any other rare card after every plain one
    {{1, 169, true}, {9, 10, false}, 1},
    {{1, 200, true}, {2, 100, true}, -1},  // rare cards among themselves by level
    {{4, 163, true}, {4, 162, false}, 1},
};

TEST(CardEntryComparerTest, OrdersByRareGroupThenLevelThenIdAndDescendingReversesAll) {
    const CardEntryComparer up(true), down(false);
    // Only the sign of a comparison counts, so the size of the number returned is left open.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    int row = 0;
    for (const CompareCase& c : kCompares) {
        SCOPED_TRACE(row++);
        EXPECT_EQ(sign(up.Compare(c.x, c.y)), c.ascending);
        // Swapping the cards must flip the sign and leave equal cards at 0; std::sort relies on a
        // consistent order like this.
        EXPECT_EQ(sign(up.Compare(c.y, c.x)), -c.ascending);
        EXPECT_EQ(sign(down.Compare(c.x, c.y)), -c.ascending);
    }

    std::vector<CardEntry> list = {{3, 200, true}, {2, 12, false}, {2, 11, false}, {4, 160, true}, {1, 5, false}};
    std::vector<CardEntry> ascending = list, descending = list;
    std::sort(ascending.begin(), ascending.end(), up);
    std::sort(descending.begin(), descending.end(), down);
    std::vector<int> upIds, downIds;
    for (const CardEntry& e : ascending) upIds.push_back(e.CardId);
    for (const CardEntry& e : descending) downIds.push_back(e.CardId);
    // Card 5 has level 1, cards 11 and 12 share level 2 and go by id, and rare card 160 takes its
    // place by level 4. Rare card 200 comes last despite its level of 3, because it lies outside
    // the range.
    EXPECT_EQ(upIds, (std::vector<int>{5, 11, 12, 160, 200}));
    // No two cards of the list compare as equal, so the descending result read backwards must
    // match the ascending one exactly.
    std::reverse(downIds.begin(), downIds.end());
    EXPECT_EQ(downIds, upIds);
}

}  // namespace
