/*
 * Checks a selectable card's model alone, with no view: which reports its calls send, in what
 * order, and which values they leave behind. Most checks subscribe first, then call the model and
 * compare what was heard with an exact list or count. A new subscriber to a value hears the
 * current one at once, so the expected counts include that first report.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cards/SelectCardModel.h"

namespace {

// Every report of one card, in the order heard.
struct Heard {
    // The handlers keep a pointer to this object, so it must not be copied or moved while
    // subscribed. As subs is declared after log, it is destroyed first, and the subscriptions go
    // before the list they write to.
    explicit Heard(SelectCardModel& model) {
        subs.push_back(model.StateChanged.Subscribe([this](const SelectCardModel::StateChange& change) {
            log.push_back((change.first == SelectCardState::Selected ? "selected:" : "unselected:") +
                          std::to_string(change.second));
        }));
        subs.push_back(
            model.Clicked.Subscribe([this](const int& index) { log.push_back("clicked:" + std::to_string(index)); }));
    }
    std::vector<std::string> log;
    std::vector<Engine::DisposablePtr> subs;
};

TEST(SelectCardModelTest, ATapTogglesAndReportsTheStateBeforeTheClick) {
    SelectCardModel card(31, 2, 3, 32, false);
    Heard heard(card);
    card.ToggleSelection();
    EXPECT_TRUE(card.IsSelected());
    card.ToggleSelection();
    EXPECT_FALSE(card.IsSelected());
    // State reports carry the card's id, 31, while click reports carry its index, 2.
    EXPECT_EQ(heard.log, (std::vector<std::string>{"selected:31", "clicked:2", "unselected:31", "clicked:2"}));

    // The popup's own calls report even when nothing changes; ending the card reports nothing.
    heard.log.clear();
    card.Unselect();
    card.Select();
    card.Select();
    card.RequestSelfDestroy();
    EXPECT_EQ(heard.log, (std::vector<std::string>{"unselected:31", "selected:31", "selected:31"}));
    EXPECT_EQ(card.State.Value(), SelectCardState::SelfDestroy);
}

TEST(SelectCardModelTest, TheSellingPriceShowsOnlyOnAnUnselectedCard) {
    SelectCardModel card(5, 0, 1, 6, false);
    card.Select();
    // The card is selected, so the call does nothing. On an unselected card it shows the price and
    // also disables the card.
    card.ShowSellingPriceIfUnselected();
    EXPECT_TRUE(card.IsEnabled.Value());
    EXPECT_FALSE(card.IsSellingPriceVisible.Value());

    card.Unselect();
    card.ShowSellingPriceIfUnselected();
    EXPECT_FALSE(card.IsEnabled.Value());
    EXPECT_TRUE(card.IsSellingPriceVisible.Value());
    card.HideSellingPrice();
    EXPECT_TRUE(card.IsEnabled.Value());
    EXPECT_FALSE(card.IsSellingPriceVisible.Value());
}

TEST(SelectCardModelTest, ALevelledUpCardKeepsTheLevelAndRarityItWasOfferedWith) {
    SelectCardModel card(4, 1, 1, 5, true);
    std::vector<int> ids;
    auto sub = card.CardId.Subscribe([&](const int& id) { ids.push_back(id); });
    card.SetCard(5, 0);
    EXPECT_EQ(card.GetCardId(), 5);
    EXPECT_EQ(card.NextLevelCardId, 0);
    EXPECT_EQ(card.Level, 1);
    EXPECT_TRUE(card.IsRare);
    // The 4 is heard on subscribing, the 5 from SetCard.
    EXPECT_EQ(ids, (std::vector<int>{4, 5}));
}

TEST(SelectCardModelTest, TheListsPlacementAndDetailSwitchAlwaysReachTheView) {
    SelectCardModel card(1, 3, 1, 2, false);
    int indexHeard = 0, detailHeard = 0, lockHeard = 0;
    auto a = card.Index.Subscribe([&](const int&) { ++indexHeard; });
    auto b = card.IsDetailButtonVisible.Subscribe([&](const bool&) { ++detailHeard; });
    auto c = card.IsLocked.Subscribe([&](const bool&) { ++lockHeard; });
    // The index is 3 already, yet it is reported again, which makes two with the report on
    // subscribing.
    card.SetSiblingIndex(3);
    card.SetDetailButtonVisible(false);
    card.SetLock(false);  // the other setters stay quiet on an equal value
    EXPECT_EQ(indexHeard, 2);
    EXPECT_EQ(detailHeard, 2);
    EXPECT_EQ(lockHeard, 1);

    card.Dispose();
    // A second Dispose must do no harm.
    card.Dispose();
    card.SetSiblingIndex(0);
    EXPECT_EQ(indexHeard, 2) << "nobody hears a disposed card";
}

}  // namespace
