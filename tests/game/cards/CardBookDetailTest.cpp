/*
 * Runs the card detail popup inside the booted battle scene and reads its widgets back. A test
 * boots the scene, writes ranks into the saved book, then puts a card id into the detail model and
 * steps a few frames so that the popup fills itself from the card data and the saved entry. The
 * saved book has to be written before the popup is opened, because the tests read the rank as it
 * stood at that opening. The last test renders pictures and checks only that drawing works.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CardBookBench.h"
#include "engine/json/Json.h"
#include "game/cards/CardRankExplanationView.h"
#include "game/master/CardPalette.h"
#include "game/services/UiBuildUtil.h"
#include "support/TempFolder.h"

namespace {

// The expected texts are built from the view's own markers, so a change of the flavor styling does
// not break them.
constexpr const char* kFlavorOpen = CardDetailView::kFlavorPrefix;
constexpr const char* kFlavorClose = CardDetailView::kFlavorSuffix;

class CardBookDetailTest : public Testing::CardBookBench {
protected:
    // Works on a popup that is already open too: the id is set again and the frames give the view
    // time to refill. No test needs to hide the popup between two cards.
    void OpenDetail(int cardId) {
        detail->SetCardId(cardId);
        detail->Show();
        Step(3);
    }
    std::string TextOf(CardDetailTextKind kind) { return detailView->TextOf(kind)->GetText(); }
    // Counts the active marks without checking which ones they are.
    int RanksLit() {
        int lit = 0;
        for (const auto& mark : detailView->RankObjects()) lit += mark->ActiveSelf() ? 1 : 0;
        return lit;
    }
};

TEST_F(CardBookDetailTest, ANormalARareAndATopRankCardShowTheirFieldsAtTheirRank) {
    struct Case {
        const char* what;
        BookCard card;
        const char* name;
        const char* level;
        const char* power;
        bool rare;
        std::string explanation;
        std::vector<std::string> rankLines;
    };
    const std::string sword = "Throws a blade straight at the nearest enemy.\n";
    const std::string swordFlavor = std::string(kFlavorOpen) + "Every knight's first friend." + kFlavorClose + "\n";
    // Each card is written as id, rank, exp and counts as owned by default. Power already includes
    // the rank lines reached: card 4 has 96 damage at rank 0, and its first and third lines add 19
    // each, so rank 4 expects 96 + 19 + 19 = 134.
    const Case cases[] = {
        {"a new normal card",
         {1, 0, 0},
         "Sword",
         "1",
         "10 damage",
         false,
         sword + swordFlavor,
         {"Damage +2", "Critical chance +10%", "Damage +2", "+1 attack on every use"}},
        {"a rare card at rank 2",
         {41, 2, 1},
         "Holy Sword",
         "1",
         "19 damage",
         true,
         "A shining blade that pierces through several enemies.\nDeals +10% damage\nHits up to 3 enemies\n" +
             std::string(kFlavorOpen) + "Forged from a fallen star." + kFlavorClose + "\n",
         {"Damage +3", "Hits 1 more enemy", "Critical chance +15%", "Follows up with a Sword strike"}},
        {"a last-level card at the top rank",
         {4, 4, 0},
         "Sword",
         "4",
         "134 damage",
         false,
         sword + "Hits up to 2 enemies\n+1 attack on every use\nCritical chance +10%\n" + swordFlavor,
         {"Damage +19", "Critical chance +10%", "Damage +19", "+1 attack on every use"}},
    };
    StartBook();
    // A fatal assertion inside StartBook leaves only that helper, so the test has to stop here
    // itself; otherwise it would go on with view and model pointers that may still be null.
    ASSERT_FALSE(HasFatalFailure());
    // The cases share one scene and the popup stays open between them, so each also proves that
    // the previous card's fields are replaced: the rare mark goes off, on and off again, and the
    // lit marks go 0, 2, 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCards({c.card});
        OpenDetail(c.card.id);
        EXPECT_TRUE(detailView->GetGameObject()->ActiveInHierarchy());
        EXPECT_EQ(TextOf(CardDetailTextKind::CardName), c.name);
        EXPECT_EQ(TextOf(CardDetailTextKind::LevelValue), c.level);
        EXPECT_EQ(TextOf(CardDetailTextKind::Level), CardView::kLevelCaption);
        EXPECT_EQ(TextOf(CardDetailTextKind::Power), c.power);
        EXPECT_EQ(TextOf(CardDetailTextKind::CardExplanation), c.explanation);
        EXPECT_EQ(detailView->RareCardObject()->ActiveSelf(), c.rare);
        EXPECT_TRUE(detailView->LevelObject()->ActiveSelf());
        EXPECT_FALSE(detailView->LevelMaxObject()->ActiveSelf());
        EXPECT_EQ(RanksLit(), c.card.rank);
        const CardData::Ptr card = CardData::GetById(c.card.id);
        EXPECT_EQ(detailView->ImageOf(CardDetailImageKind::Front)->GetColor(), CardPalette::GetLevelColor(card->Level));
        EXPECT_EQ(detailView->ImageOf(CardDetailImageKind::Content)->GetSprite(),
                  UiBuildUtil::LoadSprite(card->AssetLabel));
        const auto& lines = detailView->RankExplanations();
        // Fatal, because the loop below indexes the expected lines by the view's count.
        ASSERT_EQ(lines.size(), c.rankLines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            const bool reached = static_cast<int>(i) < c.card.rank;
            EXPECT_EQ(lines[i]->TextLabel()->GetText(), c.rankLines[i]);
            EXPECT_EQ(lines[i]->TextLabel()->GetColor(),
                      reached ? CardRankExplanationView::EnabledTextColor : CardRankExplanationView::DisabledTextColor);
            for (const auto& icon : lines[i]->RankIcons())
                EXPECT_EQ(icon->GetColor(), reached ? CardRankExplanationView::EnabledIconColor
                                                    : CardRankExplanationView::DisabledIconColor);
        }
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(CardBookDetailTest, TheSameCardAskedForAgainRefillsAtItsNewRankAndAnUnknownOneChangesNothing) {
    StartBook();
    ASSERT_FALSE(HasFatalFailure());
    SetCards({{4, 0, 0}});
    OpenDetail(4);
    EXPECT_EQ(TextOf(CardDetailTextKind::Power), "96 damage");
    SetCards({{4, 4, 0}});
    // The id is the same as before and only the saved rank differs, so a popup that refilled only
    // on a changed id would still show 96 damage.
    OpenDetail(4);
    EXPECT_EQ(TextOf(CardDetailTextKind::Power), "134 damage");
    EXPECT_EQ(RanksLit(), 4);
    // No card has this id, so the fields of card 4 have to stay as they were.
    OpenDetail(9999);
    EXPECT_EQ(TextOf(CardDetailTextKind::Power), "134 damage");
    EXPECT_EQ(TextOf(CardDetailTextKind::CardName), "Sword");
}

TEST_F(CardBookDetailTest, AFreezeShowsItsSecondsAndASingleHitShowsNoHitLine) {
    StartBook();
    ASSERT_FALSE(HasFatalFailure());
    OpenDetail(14);
    const std::string text = TextOf(CardDetailTextKind::CardExplanation);
    EXPECT_NE(text.find("Freezes the target for 1.5 s\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Hits up to"), std::string::npos) << text;
    // The duration 2000 has to come out as a plain "2", with no decimal part, whereas card 14
    // above keeps its decimal in "1.5 s".
    const CardEffectData frozen{0, 0, CardEffectKind::Frozen, 2000, -1};
    EXPECT_EQ(CardDetailView::FormatEffectValues(frozen).first, "2");
}

// A level below the table's first (which the data never holds) takes level 1's colour and the level-max mark.
TEST_F(CardBookDetailTest, ACardOfLevelZeroTakesTheFirstLevelsColour) {
    std::ifstream file(Shipped() / "master" / "CardMaster.json");
    std::stringstream text;
    text << file.rdbuf();
    Engine::Json cards = Engine::Json::parse(text.str());
    // Only the copy in memory is changed, and it reaches the scene through the start tables; the
    // shipped file stays as it is. The test counts on the first row being card 1, the one opened
    // below.
    cards["Rows"][0]["Level"] = 0;
    Testing::BattleStart start;
    start.tables["CardMaster"] = cards.dump();
    StartBook(start);
    ASSERT_FALSE(HasFatalFailure());
    OpenDetail(1);
    // Level 0 has no colour of its own, so level 1's is expected, while the level text still shows
    // the real "0".
    EXPECT_EQ(detailView->ImageOf(CardDetailImageKind::Front)->GetColor(), CardPalette::GetLevelColor(1));
    EXPECT_FALSE(detailView->LevelObject()->ActiveSelf());
    EXPECT_TRUE(detailView->LevelMaxObject()->ActiveSelf());
    EXPECT_EQ(TextOf(CardDetailTextKind::LevelValue), "0");
}

// Pictures of the book on two tabs and of a card's detail, for a look: VESSIN_SHOTS=DIR writes them there.
TEST_F(CardBookDetailTest, TheBookAndTheDetailDrawWithoutErrors) {
    StartBook();
    ASSERT_FALSE(HasFatalFailure());
    const char* dir = std::getenv("VESSIN_SHOTS");
    const Testing::TempFolder folder;
    // Without VESSIN_SHOTS the pictures go to a temporary folder, so an ordinary run still
    // exercises the rendering.
    const std::filesystem::path out = dir ? std::filesystem::path(dir) : folder.Path();
    // Written before the book opens, so the first picture already has these ranks. The entry with
    // only an id is an owned card at rank 0 with no exp.
    SetCards({{1, 1, 0}, {2, 2, 1}, {3, 3, 2}, {5, 0, 0}, {41, 2, 0}, {13, 1, 1}, {17}, {45, 2, 0}});
    tokens->SetValue(3);
    KeepFrames();
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Step(30);
    ASSERT_TRUE(RenderScreenshot((out / "CardBookWeapons.png").string()));
    presenter->SelectTab(static_cast<int>(CardCategory::Magic));
    Step(10);
    ASSERT_TRUE(RenderScreenshot((out / "CardBookMagic.png").string()));
    OpenDetail(41);
    Step(30);
    ASSERT_TRUE(RenderScreenshot((out / "CardDetail.png").string()));
    // Closed again, the HUD's button wears its badge.
    detail->Visibility.SetValue(CardDetailVisibility::Hide);
    // Both popups have to be hidden before the last picture, which is meant to show the HUD
    // button.
    model->Hide();
    Step(10);
    ASSERT_TRUE(RenderScreenshot((out / "CardBookHud.png").string()));
    // The pictures are not compared with anything; the test passes when each one renders and no
    // error was logged on the way.
    EXPECT_EQ(Errors(), "");
}

}  // namespace
