/*
 * Drives the whole card book screen through taps, scrolling and its presenter, and compares what
 * the cells, tabs and HUD badge show with the card data. A test starts the book, gives the player
 * cards and tokens, opens the book and then reads the views back. The model's show and hide calls,
 * the token count and the selected tab all feed the same presenter, so the order in which they
 * change is part of what is checked. Two tests start the book without waiting for its setup, to
 * cover calls that arrive before the tabs and cells exist.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CardBookBench.h"
#include "engine/core/GameObject.h"
#include "game/cards/CardBookButtonView.h"

namespace {

class CardBookScreenTest : public Testing::CardBookBench {
protected:
    // The ids keep the order of the card data, and the tests compare them with ShownIds as whole
    // vectors, so a card in the wrong cell fails as surely as a missing one.
    std::vector<int> CategoryIds(CardCategory category) {
        std::vector<int> ids;
        for (const auto& card : CardData::GetByCategory(category)) ids.push_back(card->Id);
        return ids;
    }
    // Counts the children of the tab root, so the index must be below its child count. The test
    // using it asserts that count first.
    CardBookTabView* Tab(int index) {
        return book->TabRoot()->GetChild(index)->GetGameObject()->GetComponent<CardBookTabView>();
    }
    // The canvas hands out a more general type; the cast gives null if another kind of button sits
    // there, which the badge test rules out before using it.
    CardBookButtonView* HudButton() { return dynamic_cast<CardBookButtonView*>(Canvas()->CardBookButtonView()); }
};

TEST_F(CardBookScreenTest, EachTabShowsItsCategoryFrontUpWhenOwnedAndTintsOnlyItself) {
    StartBook();
    // An ASSERT inside a helper leaves only that helper, so the test has to ask for a fatal
    // failure itself or it would carry on with a half-built book.
    ASSERT_FALSE(HasFatalFailure());
    SetCards({{2}, {21, 1, 1}, {45}});
    Open();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(book->TabRoot()->ChildCount(), CardDefs::CategoryCount);
    // The weapons are cards 1-12 and 41-44, which makes 12 + 4 = 16 cells.
    EXPECT_EQ(presenter->CardModels().size(), 16u);  // the largest category fills every cell

    for (int tab = 0; tab < CardDefs::CategoryCount; ++tab) {
        SCOPED_TRACE(tab);
        Tap(Tab(tab)->GetButton());
        Step(2);
        const std::vector<int> expected = CategoryIds(static_cast<CardCategory>(tab));
        // The whole list must match, so a category with fewer cards than the one before it may not
        // leave any of the earlier cards showing.
        EXPECT_EQ(ShownIds(), expected);
        // All tabs are looked at after each tap, because the tab selected before must lose its
        // tint as the new one gains it.
        for (int i = 0; i < CardDefs::CategoryCount; ++i)
            EXPECT_EQ(Tab(i)->TabImage()->GetColor(),
                      i == tab ? CardBookTabView::kSelectedColor : CardBookTabView::kUnselectedColor);
        for (size_t i = 0; i < expected.size(); ++i) {
            const int id = expected[i];
            EXPECT_EQ(FaceUp(static_cast<int>(i)), id == 2 || id == 21 || id == 45) << "card " << id;
            // Every face shows its own card, owned or not.
            EXPECT_EQ(Face(static_cast<int>(i))->GetText(CardTextSlot::LevelValue)->GetText(),
                      std::to_string(CardData::GetById(id)->Level));
        }
        EXPECT_FALSE(Tab(tab)->NoticeIcon()->ActiveSelf());
        if (tab == static_cast<int>(CardCategory::Defense)) {
            // Card 21 was given rank 1 and 1 point, and the step from rank 1 to rank 2 takes 2
            // points, hence 1/2.
            EXPECT_EQ(Cell(CellOf(21))->ExpText()->GetText(), "1/2");
        }
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(CardBookScreenTest, OpeningAgainStartsOnTheFirstTabAtTheTopAndATappedBackOpensTheDetail) {
    StartBook();
    ASSERT_FALSE(HasFatalFailure());
    Open();
    ASSERT_FALSE(HasFatalFailure());
    // Leaves the book on another tab and scrolled to the bottom (0 is the bottom, 1 the top), so
    // that the second opening has something to put back.
    presenter->SelectTab(4);
    book->GetScrollRect()->SetVerticalNormalizedPosition(0.0f);
    model->Hide();
    Step(2);
    EXPECT_FALSE(book->GetGameObject()->ActiveInHierarchy());
    Open();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(presenter->TabModels()[0]->Selected.Value());
    EXPECT_FALSE(presenter->TabModels()[4]->Selected.Value());
    EXPECT_NEAR(book->GetScrollRect()->VerticalNormalizedPosition(), 1.0f, 1e-4f);
    EXPECT_EQ(ShownIds(), CategoryIds(CardCategory::Weapon));

    // Card 5 was never obtained: its back opens its detail all the same.
    ASSERT_FALSE(FaceUp(CellOf(5)));
    Tap(Cell(CellOf(5))->CardButton());
    EXPECT_EQ(detail->CardId.Value(), 5);
    EXPECT_TRUE(detailView->GetGameObject()->ActiveInHierarchy());
    // The detail is given its pop-in frames before its close button is tapped.
    Step(kPopInFrames);
    Tap(detailView->CloseButton()->GetButton());
    EXPECT_EQ(detail->Visibility.Value(), CardDetailVisibility::Hide);
    EXPECT_FALSE(detailView->GetGameObject()->ActiveInHierarchy());

    // The close button ends the book.
    Tap(book->CloseButtonView()->GetButton());
    EXPECT_FALSE(model->IsShown());
    EXPECT_FALSE(book->GetGameObject()->ActiveInHierarchy());
}

TEST_F(CardBookScreenTest, ScrollingToACellSlidesToItsRowAndAnIndexOutsideTheGridStaysPut) {
    StartBook();
    ASSERT_FALSE(HasFatalFailure());
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Engine::ScrollRect* scroll = book->GetScrollRect();
    ASSERT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
    // The 16 cells have the indexes 0 to 15, so these are the nearest values outside on either
    // side.
    for (const int outside : {-1, 16}) {
        book->ScrollToItem(outside);
        Step(30);
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f) << outside;
    }
    // The last row of the weapons is the bottom of the grid.
    book->ScrollToItem(12);
    // Partway after 6 frames and at the bottom after 36: the position has to slide, and a jump
    // would fail the two bounds below.
    Step(6);
    const float midway = scroll->VerticalNormalizedPosition();
    EXPECT_GT(midway, 0.05f);
    EXPECT_LT(midway, 0.95f);
    Step(30);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-3f);
}

TEST_F(CardBookScreenTest, AShowBeforeTheTabsAndCellsExistWaitsAndAHideBeforeThenKeepsItClosed) {
    // With false the book comes back before its setup has finished, as the two checks on the
    // presenter confirm.
    StartBook({}, false);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(presenter->IsInitialized());
    ASSERT_TRUE(presenter->TabModels().empty());
    // The last call before the setup ends decides: the hide cancels the first show, and the second
    // show opens the book once it is ready.
    model->Show();
    model->Hide();
    model->Show();
    EXPECT_FALSE(book->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(StepUntil([&] { return book->GetGameObject()->ActiveInHierarchy(); })) << Errors();
    EXPECT_TRUE(presenter->TabModels()[0]->Selected.Value());
    WaitForCells();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ShownIds(), CategoryIds(CardCategory::Weapon));
    EXPECT_EQ(Errors(), "");
}

TEST_F(CardBookScreenTest, AHideBeforeTheBookIsMadeKeepsItClosed) {
    StartBook({}, false);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(presenter->IsInitialized());
    model->Show();
    model->Hide();
    WaitForCells();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(book->GetGameObject()->ActiveInHierarchy());
    // The cancelled show must not leave the book stuck: a later opening still works.
    Open();
    ASSERT_FALSE(HasFatalFailure());
}

TEST_F(CardBookScreenTest, TheHudBadgeShowsWhileTokensCoverThePriceAndSomeOwnedCardCanRise) {
    StartBook();
    ASSERT_FALSE(HasFatalFailure());
    CardBookButtonView* button = HudButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Canvas()->CardBookButtonView(), button);
    const auto badge = [&] { return button->NoticeObject()->ActiveSelf(); };

    // Only a magic card can rise; the book is open on the weapons.
    SetCards({{4, 4, 0}, {13, 0, 0}});
    // One token is below the price of 2, so the badge stays dark although card 13 could rise.
    tokens->SetValue(1);
    EXPECT_FALSE(badge());
    Open();
    ASSERT_FALSE(HasFatalFailure());
    tokens->SetValue(2);
    // The badge looks at the owned cards of the whole book, while the buy button looks only at the
    // selected tab. With card 4 at the top rank and card 13 able to rise, the two disagree until
    // the magic tab is selected.
    EXPECT_TRUE(badge());
    EXPECT_TRUE(Masked(BuyButton()));  // the weapons tab has nothing to raise
    presenter->SelectTab(static_cast<int>(CardCategory::Magic));
    EXPECT_FALSE(Masked(BuyButton()));
    tokens->SetValue(1);
    EXPECT_FALSE(badge());
    EXPECT_TRUE(Masked(BuyButton()));

    // The notice is worked out again when the tokens change or a tab is selected, not when a card ranks up.
    tokens->SetValue(5);
    // Card 13 is now at the top rank as well, so nothing can rise, yet the badge stays lit until
    // the tab selection below has it worked out again.
    SetCards({{13, 4, 0}});
    EXPECT_TRUE(badge());
    presenter->SelectTab(0);
    EXPECT_FALSE(badge());
    // Closed, the badge still follows the book.
    model->Hide();
    SetCards({{22, 1, 0}});
    // The count has to differ from the 5 set before, since it is the change of tokens that brings
    // the new card into the notice.
    tokens->SetValue(6);
    EXPECT_TRUE(badge());
}

TEST_F(CardBookScreenTest, ObtainedCardsReachTheSavedBookOnceAndOnlyForCatalogueIds) {
    StartBook();
    ASSERT_FALSE(HasFatalFailure());
    SetCards({{7, 2, 1}});
    model->MarkCardOwned(5);
    // One list mixes a new card, an owned one and two ids outside the catalogue. The bad ids must
    // not keep card 9 from being stored, and card 7 must keep its rank and points.
    model->MarkCardsOwned({9, 7, 999, -1});
    model->MarkCardOwned(0);
    EXPECT_TRUE(Entry(5)->IsOwned);
    EXPECT_TRUE(Entry(9)->IsOwned);
    EXPECT_EQ(Entry(7)->Rank.Value(), 2);
    EXPECT_EQ(Entry(7)->Exp, 1);
    EXPECT_FALSE(Entry(6)->IsOwned);
    const auto& flags = *SaveService().GetCardBookSaveData()->CardOwnFlag();
    // Flags are counted from 0 and card ids from 1: card 5 is flag 4, card 9 is flag 8, and flag 5
    // belongs to card 6, which was never obtained.
    EXPECT_TRUE(flags.GetFlag(4));
    EXPECT_TRUE(flags.GetFlag(8));
    EXPECT_FALSE(flags.GetFlag(5));
    // A reopened tab shows what the battle obtained.
    Open();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(FaceUp(CellOf(5)));
    EXPECT_FALSE(FaceUp(CellOf(6)));
}

}  // namespace
