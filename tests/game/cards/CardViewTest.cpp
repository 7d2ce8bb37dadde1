/*
 * Exercises card faces as the battle scene builds them: the factory makes a model and a view under
 * a slot, the tests change the model, the lane total or the card book, and the view's texts,
 * images and marks are read back. Every test gets its face from Make, which also runs the first
 * frames. Ranks and experience live in the card book, which the face shares with the save data.
 * Changes to the model are expected in the view at once, while fitting and destroying need further
 * steps.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "game/app/CardBookSaveData.h"
#include "game/cards/CardView.h"
#include "game/cards/CardsAssets.h"
#include "game/master/CardPalette.h"
#include "support/BattleBench.h"

namespace {

constexpr int kSword1 = 1;      // level 1, weapon, levels up to 2
constexpr int kSword4 = 4;      // level 4, the end of its chain
constexpr int kRareSword = 41;  // rare
constexpr int kWildCard = 49;   // power is the deck's total card level

// Card faces made through the scene's factory, each in a slot of the given width on the lane canvas.
class CardViewTest : public Testing::BattleBench {
protected:
    // A fatal assertion inside Start only returns from Start, so its result is asked for here; a
    // fatal failure in SetUp keeps the test body from running without a scene.
    void SetUp() override {
        Start({.data = Testing::BattleData::Shipped, .mainCanvas = true});
        ASSERT_FALSE(HasFatalFailure());
    }

    // The view belongs to the scene, so the raw pointer holds only while its object lives. The
    // model is shared and can still be read after the face is destroyed.
    struct Face {
        std::shared_ptr<CardViewModel> model;
        CardView* view = nullptr;
    };

    // The slot keeps a 3 to 4 shape: width 168 gives height 224. Creation is a task that is
    // started by hand and given up to 30 steps; two more steps let the new view run, which the
    // fitting test relies on. The function returns a value, so it can use EXPECT but not ASSERT.
    Face Make(int cardId, float width = CardsAssets::kCardWidth) {
        Engine::GameObject* slot = Engine::GameObject::CreateUI("Slot", Canvas()->GetTransform());
        slot->GetRectTransform()->SetSizeDelta({width, width * 4.0f / 3.0f});
        Engine::Task<std::shared_ptr<CardViewModel>> create = Resolve<ICardViewFactory>()->CreateAsync(
            CardViewInitParam(CardData::GetById(cardId), slot->GetTransform(), 0, true), {});
        create.Start();
        EXPECT_TRUE(StepUntil([&] { return create.IsCompleted(); }, 30));
        Face face{create.GetResult(), slot->GetComponentInChildren<CardView>(true)};
        Step(2);
        return face;
    }

    std::shared_ptr<CardBookEntry> Entry(int cardId) { return SaveService().GetCardBookSaveData()->GetEntry(cardId); }
    // Looks at the object's own flag, not at its parents, and counts null as not shown.
    static bool Shown(const Engine::GameObject* object) { return object && object->ActiveSelf(); }
};

TEST_F(CardViewTest, AFaceShowsItsCard) {
    Face face = Make(kSword1);
    ASSERT_NE(face.view, nullptr);
    const CardData& card = *CardData::GetById(kSword1);
    EXPECT_EQ(face.view->GetText(CardTextSlot::LevelValue)->GetText(), "1");
    EXPECT_EQ(face.view->GetText(CardTextSlot::Level)->GetText(), CardView::kLevelCaption);
    EXPECT_EQ(face.view->GetText(CardTextSlot::Power)->GetText(), "10");
    EXPECT_EQ(face.view->GetImage(CardImageSlot::Front)->GetColor(), CardPalette::GetLevelColor(card.Level));
    EXPECT_NE(face.view->GetImage(CardImageSlot::Content)->GetSprite(), nullptr) << "the picture loaded";
    EXPECT_EQ(face.view->GetImage(CardImageSlot::Content)->GetRectTransform()->SizeDelta().x, 256.0f) << "native size";
    EXPECT_NEAR(face.view->Root()->Find("ContentFrame")->LocalEulerAngles().z, 45.0f, 1e-3f) << "ContentAngle";
    EXPECT_TRUE(Shown(face.view->LevelObject()));
    EXPECT_FALSE(Shown(face.view->LevelMaxObject()));
    EXPECT_FALSE(Shown(face.view->RareCardObject()));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << Errors();
}

TEST_F(CardViewTest, LevelColoursAndTheLevelMarksFollowTheCard) {
    Face face = Make(kSword1);
    struct Case {
        int level;
        int levelUpCardId;
        bool rare;
        bool levelMark, maxMark;
    };
    // The next card's id picks the mark: a positive id gives the level mark, -1 the highest-level
    // mark and 0 neither. One view takes all four cards in turn, so Setup must also switch off
    // what the card before had on, such as the rare mark between the second and third rows.
    for (const Case& c : {Case{1, 2, false, true, false}, Case{4, -1, true, false, true},
                          Case{3, 0, false, false, false}, Case{10, 5, false, true, false}}) {
        CardData card = *CardData::GetById(kSword1);
        card.Level = c.level;
        card.LevelUpCardId = c.levelUpCardId;
        card.IsRare = c.rare;
        face.view->Setup(card);
        SCOPED_TRACE(c.level);
        EXPECT_EQ(face.view->GetImage(CardImageSlot::Front)->GetColor(), CardPalette::LevelColors()[c.level - 1]);
        EXPECT_EQ(Shown(face.view->LevelObject()), c.levelMark);
        EXPECT_EQ(Shown(face.view->LevelMaxObject()), c.maxMark);
        EXPECT_EQ(Shown(face.view->RareCardObject()), c.rare);
    }
    Face rare = Make(kRareSword);
    EXPECT_TRUE(Shown(rare.view->RareCardObject()));
    EXPECT_TRUE(Shown(rare.view->RareCardEffectObject())) << "the rare effect is on until a screen turns it off";
    rare.model->SetRareEffectVisible(false);
    EXPECT_FALSE(Shown(rare.view->RareCardEffectObject()));
}

TEST_F(CardViewTest, AnInBattleBonusTurnsThePowerRedWithoutChangingIt) {
    Face face = Make(kSword1);
    // The additive power shows as colour alone: with base 12 and 5 added the text stays 12. The
    // rank bonus is summed in instead, 12 + 3 = 15.
    face.model->SetBasePower(12);
    face.model->SetAdditivePower(5);
    const Engine::Text* power = face.view->GetText(CardTextSlot::Power);
    EXPECT_EQ(power->GetText(), "12");
    EXPECT_EQ(power->GetColor(), CardView::kBonusPowerColor);
    face.model->SetAdditivePower(0);
    EXPECT_EQ(power->GetColor(), CardView::kPowerColor);
    face.model->SetPowerBonus(3);
    EXPECT_EQ(face.model->Power.Value(), 15) << "base power plus the rank bonus";
    EXPECT_EQ(power->GetText(), "15");
}

TEST_F(CardViewTest, StarsShowTheRankAndMarksFollowTheModel) {
    Face face = Make(kSword1);
    for (int rank : {0, 2, 4}) {
        face.model->SetRank(rank);
        // Rank 2 must light stars 0 and 1 and no other. The sum also catches a face with too few
        // star objects, since rank 4 could then not reach 4.
        int shown = 0;
        for (size_t i = 0; i < face.view->RankObjects().size(); ++i) {
            EXPECT_EQ(face.view->RankObjects()[i]->ActiveSelf(), static_cast<int>(i) < rank) << rank << " star " << i;
            shown += face.view->RankObjects()[i]->ActiveSelf();
        }
        EXPECT_EQ(shown, rank);
    }
    EXPECT_FALSE(face.view->GetImage(CardImageSlot::FocusFrame)->Enabled());
    face.model->SetFocus(true);
    EXPECT_TRUE(face.view->GetImage(CardImageSlot::FocusFrame)->Enabled());
    face.model->SetKeepVisible(true);
    face.model->SetLock(true);
    face.model->SetSellingPriceVisible(true);
    face.model->SetDetailButtonVisible(true);
    EXPECT_TRUE(Shown(face.view->KeepObject()));
    EXPECT_TRUE(Shown(face.view->LockObject()));
    EXPECT_TRUE(Shown(face.view->SellingPriceObject()));
    EXPECT_TRUE(Shown(face.view->DetailButton()->GetGameObject()));
    EXPECT_EQ(face.view->GetText(CardTextSlot::Price)->GetText(), "5");
}

TEST_F(CardViewTest, AFaceFitsItsBodyToItsWidthOnce) {
    // The scale is slot width over card width: 168 giving 0.7 and 120 giving 0.5 both mean a card
    // width of 240.
    Face narrow = Make(kSword1, 168.0f);
    EXPECT_TRUE(narrow.view->IsFitted());
    EXPECT_NEAR(narrow.view->Root()->LocalScale().x, 0.7f, 1e-4f);
    EXPECT_NEAR(narrow.model->RootScale.x, 0.7f, 1e-4f) << "the scale is reported to the model";
    // Width 120 would ask for 0.5, so an unchanged 0.7 shows that the first fit is final.
    narrow.view->GetTransform()->Parent()->GetComponent<Engine::RectTransform>()->SetSizeDelta({120, 160});
    Step(2);
    EXPECT_NEAR(narrow.view->Root()->LocalScale().x, 0.7f, 1e-4f) << "a fitted face is not checked again";

    // Equal widths need no scale, but the face keeps looking: a slot resized later is still fitted.
    Face exact = Make(kSword1, CardsAssets::kCardWidth);
    EXPECT_FALSE(exact.view->IsFitted());
    EXPECT_EQ(exact.view->Root()->LocalScale().x, 1.0f);
    EXPECT_EQ(exact.model->RootScale.x, 1.0f) << "nothing reported";
    Step(5);
    EXPECT_FALSE(exact.view->IsFitted());
    EXPECT_EQ(exact.model->RootScale.x, 1.0f);
    exact.view->GetTransform()->Parent()->GetComponent<Engine::RectTransform>()->SetSizeDelta({120, 160});
    Step(2);
    EXPECT_TRUE(exact.view->IsFitted());
    EXPECT_NEAR(exact.view->Root()->LocalScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(exact.model->RootScale.x, 0.5f, 1e-4f);
}

TEST_F(CardViewTest, TheCardBookGivesRankExperienceAndRankUps) {
    std::shared_ptr<CardBookEntry> entry = Entry(kSword1);
    ASSERT_NE(entry, nullptr);
    // The entry is filled before Make, because the new face takes its rank and experience from the
    // book.
    entry->Rank.SetValue(2);
    entry->Exp = 1;
    Face face = Make(kSword1);
    EXPECT_EQ(face.model->Rank.Value(), 2);
    EXPECT_EQ(face.model->Experience, 1);
    EXPECT_EQ(face.model->HitCount.Value(), CardData::GetById(kSword1)->GetHitCount(2));
    // The amount to the next rank is the full figure of the row for rank 3, not reduced by the
    // point already held.
    const int expToRank3 = Masters().CardRankMaster()->GetRow(3, false)->Exp;
    EXPECT_EQ(face.model->ExpToNextRank.Value(), expToRank3);

    std::vector<int> rankUps;
    auto sub = face.model->RankUpRequested.Subscribe([&](int r) { rankUps.push_back(r); });
    face.model->AddExperience(expToRank3);
    EXPECT_EQ(entry->Exp, 1 + expToRank3) << "experience is written to the book at once";
    // Ranking up is a request of its own, apart from adding experience. The book holds one point
    // more than rank 3 needs, and the surplus is dropped: Exp ends at 0, not 1.
    face.model->RequestRankUpIfReady();
    EXPECT_EQ(rankUps, std::vector<int>{3});
    EXPECT_EQ(entry->Rank.Value(), 3);
    EXPECT_EQ(entry->Exp, 0);
    EXPECT_EQ(SaveService().GetCardBookSaveData()->CardRanks()->at(kSword1 - 1), 3) << "stored in the saved arrays";

    face.model->AddExperience(1000);
    face.model->RequestRankUpIfReady();
    EXPECT_EQ(entry->Rank.Value(), 4);
    EXPECT_EQ(face.model->ExpToNextRank.Value(), -1) << "no rank above 4";
    face.model->AddExperience(1000);
    face.model->RequestRankUpIfReady();
    EXPECT_EQ(rankUps, (std::vector<int>{3, 4})) << "rank 4 does not rise";
    // Adding 1000 to one below the largest int must stop at the top, where a plain sum would
    // overflow.
    face.model->Experience = std::numeric_limits<int>::max() - 1;
    face.model->AddExperience(1000);
    EXPECT_EQ(face.model->Experience, std::numeric_limits<int>::max()) << "a saved experience at the top stays there";

    entry->Rank.SetValue(1);
    face.model->SetCardId(kSword1);
    EXPECT_EQ(face.model->Rank.Value(), 1) << "the same id again reads the book again";
}

TEST_F(CardViewTest, ATotalCardLevelCardShowsTheDecksTotal) {
    // One total is set before the face exists and one after, so both the starting value and a
    // later change are covered.
    Resolve<CardLaneModel>()->SetTotalCardLevel(17);
    Face face = Make(kWildCard);
    EXPECT_EQ(face.model->Power.Value(), 17);
    Resolve<CardLaneModel>()->SetTotalCardLevel(21);
    EXPECT_EQ(face.model->Power.Value(), 21);
    EXPECT_EQ(face.view->GetText(CardTextSlot::Power)->GetText(), "21");
}

TEST_F(CardViewTest, ACardWithoutABookEntryChangesNothingInTheBook) {
    Face face = Make(kSword4);
    // A card the book does not know (the catalogue grew, the book did not).
    face.model->CardId.SetValue(999);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "not in the catalogue"));
    face.model->AddExperience(3);
    // The event is raised by hand, past RequestRankUpIfReady, so that a rank-up arrives for a card
    // that has no entry to store it in.
    face.model->RankUpRequested.OnNext(2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no card book entry"));
    EXPECT_EQ(face.model->Rank.Value(), 2) << "the face itself still shows the rank";
}

TEST_F(CardViewTest, TheDetailButtonOpensTheCardDetailAndDestroyEndsTheFace) {
    Face face = Make(kSword1);
    auto detail = Resolve<CardDetailModel>();
    face.model->SetDetailButtonVisible(true);
    face.view->DetailButton()->OnClick().Invoke();
    EXPECT_EQ(detail->CardId.Value(), kSword1);
    EXPECT_EQ(detail->Visibility.Value(), CardDetailVisibility::Show);
    // Ref reads false once its object is destroyed, where the raw pointer in the face would
    // dangle. The request needs one step to take effect, and the test's own share of the model
    // lets its disposed state be read afterwards.
    Engine::Ref<CardView> ref = face.view;
    face.model->RequestDestroy();
    Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(face.model->CardId.IsDisposed()) << "the presenter disposed the model with the face";
}

}  // namespace
