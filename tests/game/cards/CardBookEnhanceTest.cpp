#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "CardBookBench.h"
#include "game/app/ApplicationManager.h"
#include "game/app/CommonSaveData.h"
#include "game/master/CardDefs.h"

namespace {

// The buy button of the card book on the weapons tab (cards 1-12 and 41-44), at the shipped price of 2 tokens and
// the shipped rank table (1, 2, 3 and 4 points for ranks 1 to 4).
class CardBookEnhanceTest : public Testing::CardBookBench {
protected:
    static constexpr int kPrice = 2;

    void OpenWith(const std::vector<BookCard>& cards, int tokenCount) {
        StartBook();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(presenter->EnhancePrice(), kPrice);
        SetCards(cards);
        tokens->SetValue(tokenCount);
        Open();
        ASSERT_FALSE(HasFatalFailure());
    }
    // A press that reaches the engine button whatever the mask shows.
    void PressBuy() { BuyButton()->GetButton()->Press(); }
    void WaitForEnhancement() {
        ASSERT_TRUE(StepUntil([] { return !InputMaskShown(); }, 240)) << Errors();
        Step(2);
    }
    std::string GaugeText(int cardId) { return Cell(CellOf(cardId))->ExpText()->GetText(); }
};

TEST_F(CardBookEnhanceTest, TooFewTokensOrNoCandidateBuyNothingAndWriteNothing) {
    struct Case {
        const char* what;
        std::vector<BookCard> cards;
        int tokens;
    };
    const Case cases[] = {
        {"one token short", {{2, 1, 0}}, kPrice - 1},
        {"no tokens", {{2, 1, 0}}, 0},
        // Enough tokens, but the tab's only owned card is at the top rank; the magic card is another tab's.
        {"no candidate in the tab", {{4, 4, 0}, {13, 0, 0}}, kPrice * 3},
    };
    StartBook();
    ASSERT_FALSE(HasFatalFailure());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCards(c.cards);
        tokens->SetValue(c.tokens);
        Open();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(Masked(BuyButton()));
        const std::string stored = StoredDocument();
        const int exp = Entry(c.cards.front().id)->Exp;

        // The mask takes the finger; a press that gets past it buys nothing either.
        int clicks = 0;
        BuyButton()->GetButton()->OnClick().AddListener([&] { ++clicks; });
        Tap(BuyButton()->GetButton());
        EXPECT_EQ(clicks, 0);
        PressBuy();
        EXPECT_FALSE(InputMaskShown());
        Step(90);
        EXPECT_EQ(tokens->GetValue(), c.tokens);
        EXPECT_EQ(Entry(c.cards.front().id)->Exp, exp);
        EXPECT_EQ(StoredDocument(), stored);
        EXPECT_FALSE(InputMaskShown());
        model->Hide();
        SetCards({{c.cards.front().id, 0, 0, false}});
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(CardBookEnhanceTest, ExactlyThePriceBuysOnePointAndSavesTheTokensAndTheCard) {
    OpenWith({{2, 1, 0}}, kPrice);
    EXPECT_FALSE(Masked(BuyButton()));
    EXPECT_TRUE(model->Notice.Value());
    EXPECT_EQ(GaugeText(2), "0/2");

    PressBuy();
    EXPECT_TRUE(InputMaskShown());
    EXPECT_EQ(tokens->GetValue(), 0);
    // Spent at once: the button and the notice follow the tokens.
    EXPECT_TRUE(Masked(BuyButton()));
    EXPECT_FALSE(model->Notice.Value());
    WaitForEnhancement();
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(Entry(2)->Exp, 1);
    EXPECT_EQ(Entry(2)->Rank.Value(), 1);
    EXPECT_EQ(GaugeText(2), "1/2");
    EXPECT_EQ(SaveService().GetCommonSaveData()->OwnCardToken(), 0);
    const Engine::Json stored = Engine::Json::parse(StoredDocument());
    EXPECT_EQ(stored["_commonSaveData"]["_ownCardToken"], 0);
    EXPECT_EQ(stored["_cardBookSaveData"]["_cardExps"][1], 1);
    EXPECT_EQ(stored["_cardBookSaveData"]["_cardRanks"][1], 1);
    EXPECT_EQ(Errors(), "");
}

TEST_F(CardBookEnhanceTest, ThePointThatReachesRankFourRanksUpAndTheCardIsNoCandidateAfterwards) {
    OpenWith({{3, 3, 3}}, kPrice * 2);
    EXPECT_EQ(GaugeText(3), "3/4");
    PressBuy();
    WaitForEnhancement();
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(Entry(3)->Rank.Value(), 4);
    EXPECT_EQ(Entry(3)->Exp, 0);
    EXPECT_EQ(GaugeText(3), CardBookCardView::kTopRankLabel);
    EXPECT_EQ(Face(CellOf(3))->RankObjects().size(), 4u);
    EXPECT_TRUE(Face(CellOf(3))->RankObjects()[3]->ActiveSelf());
    EXPECT_TRUE(Cell(CellOf(3))->CardRankUpObject()->ActiveSelf());
    const Engine::Json stored = Engine::Json::parse(StoredDocument());
    EXPECT_EQ(stored["_cardBookSaveData"]["_cardRanks"][2], 4);
    EXPECT_EQ(stored["_commonSaveData"]["_ownCardToken"], kPrice);

    // The tokens still cover a purchase, but nothing of the book can rise any more.
    ASSERT_TRUE(presenter->EnhanceCandidates().has_value());
    EXPECT_TRUE(presenter->EnhanceCandidates()->empty());
    EXPECT_TRUE(Masked(BuyButton()));
    EXPECT_FALSE(model->Notice.Value());
    PressBuy();
    Step(90);
    EXPECT_EQ(tokens->GetValue(), kPrice);
    EXPECT_EQ(Errors(), "");
}

// Saved ranks off the ladder (a hand-edited or damaged save) are brought onto it when the save is read.
TEST_F(CardBookEnhanceTest, SavedRanksOffTheLadderAreHeldToIt) {
    Testing::BattleStart start;
    start.saveData = {{"_cardBookSaveData",
                       {{"_cardOwnFlag", {{"_flags", {7}}, {"_totalFlagNum", 3}}},
                        {"_cardRanks", {std::numeric_limits<int>::max(), -5, 2}},
                        {"_cardExps", {0, 0, 1}}}}};
    StartBook(start);
    ASSERT_FALSE(HasFatalFailure());
    tokens->SetValue(0);
    Open();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Entry(1)->Rank.Value(), CardDefs::MaxRank);
    EXPECT_EQ(GaugeText(1), CardBookCardView::kTopRankLabel);
    EXPECT_EQ(Entry(2)->Rank.Value(), 0);
    EXPECT_EQ(GaugeText(2), "0/1");
    EXPECT_EQ(Entry(3)->Rank.Value(), 2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "2 saved card ranks were outside 0 to 4")) << Errors();
}

TEST_F(CardBookEnhanceTest, OneShortOfTheNextRankKeepsTheRankAndTheAddedPoint) {
    OpenWith({{6, 2, 1}}, kPrice);
    PressBuy();
    WaitForEnhancement();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Entry(6)->Rank.Value(), 2);
    EXPECT_EQ(Entry(6)->Exp, 2);
    EXPECT_EQ(GaugeText(6), "2/3");
}

// The book ends only with its scene, and the scene change holds the mask until the next scene has arrived: an
// enhancement cut short by it must not lower the mask in the middle of the change.
TEST_F(CardBookEnhanceTest, ASceneChangeMidwayLeavesTheInputMaskToTheChange) {
    OpenWith({{2, 1, 0}}, kPrice);
    const std::string stored = StoredDocument();
    PressBuy();
    Step(10);
    ASSERT_TRUE(InputMaskShown());
    const Engine::Ref<CardBookView> oldBook = book;
    Engine::Task<void> reload = ApplicationManager::Instance()->LoadScene(kSceneName);
    reload.Start();
    bool lowered = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            lowered = lowered || !InputMaskShown();
            return reload.IsCompleted();
        },
        300))
        << Errors();
    reload.GetResult();
    EXPECT_FALSE(oldBook) << "the book went with its scene";
    EXPECT_FALSE(lowered) << "the mask came down during the scene change";
    EXPECT_TRUE(InputMaskShown()) << "up until the new scene lifts it";
    // Spent, as a failure midway leaves it, and never saved.
    EXPECT_EQ(tokens->GetValue(), 0);
    EXPECT_EQ(StoredDocument(), stored);
}

}  // namespace
