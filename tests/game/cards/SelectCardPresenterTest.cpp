/*
 * Runs a selectable card through its real model, view and presenter, with a small factory in place
 * of the one that makes the faces. Each test builds the card with Make, drives it by taps or by
 * calls on the model, and reads the outcome from the model, the latest face and the children of
 * the card root. A face arrives a frame or more after it is asked for, so a test that changes the
 * card has to run some frames before it looks at the new face.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Async.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/cards/CardViewModel.h"
#include "game/cards/ICardViewFactory.h"
#include "game/cards/SelectCardInitParam.h"
#include "game/cards/SelectCardModel.h"
#include "game/cards/SelectCardPresenter.h"
#include "game/cards/SelectCardView.h"
#include "game/master/CardData.h"
#include "game/master/CardEffectData.h"
#include "game/master/CardRankEffectData.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/game/master/MasterFixtures.h"

using namespace Engine;

namespace {

// Faces as bare objects named after their card, each a frame to make; the models are kept for the test.
class SelectFaceFactory : public ICardViewFactory {
public:
    // The wait comes before anything is made, so a request leaves a gap in which the card has no
    // new face yet. The model joins the list on completion, which makes the last entry the face
    // finished last.
    Task<std::shared_ptr<CardViewModel>> CreateAsync(CardViewInitParam param, CancellationToken ct) override {
        co_await Async::NextFrame(ct);
        GameObject::CreateUI("Face" + std::to_string(param.CardDataValue->Id), param.Parent.Get());
        auto model = std::make_shared<CardViewModel>(param.CardDataValue->Id, param.Index);
        faces.push_back(model);
        co_return model;
    }
    std::vector<std::shared_ptr<CardViewModel>> faces;
};

class SelectCardPresenterTest : public Testing::UiFixture {
protected:
    SelectCardPresenterTest() {
        CardEffectData::Initialize(MasterFixtures::Load<CardEffectMaster>().get());
        CardRankEffectData::Initialize(MasterFixtures::Load<CardRankEffectMaster>().get());
        CardData::Initialize(MasterFixtures::Load<CardMaster>().get());
        Canvas* canvas = MakeCanvas();
        parent = MakeRect("Cards", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {800, 400});
    }

    // A selectable card of card 1 (it levels up to 2), offered at `index`.
    void Make(bool showKeepMark, int index = 0) {
        Image* target = MakeBox("SelectCard", parent, {}, {210, 280});
        view = target->GetGameObject()->AddComponent<SelectCardView>();
        view->SetButton(target->GetGameObject()->AddComponent<Button>());
        cardRoot = MakeRect("CardRoot", target, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        view->SetCardRootTransform(cardRoot);
        // A child that is there before the presenter exists, so a test that counts one child
        // afterwards also proves that this one was cleared away.
        GameObject::CreateUI("TemplateFace", cardRoot);
        const CardData::Ptr card = CardData::GetById(1);
        model = std::make_shared<SelectCardModel>(card->Id, index, card->Level, card->LevelUpCardId, card->IsRare);
        auto param =
            std::make_shared<SelectCardInitParam>(card, index, parent, Vector3{0.8f, 0.8f, 1.0f}, showKeepMark);
        // The presenter comes last because it is handed the finished view, model and param. The
        // frames after it let the first face arrive, so Face() has something to return.
        presenter = std::make_unique<SelectCardPresenter>(view, model, param, faces, nullptr, nullptr, nullptr);
        Frames(3);
    }
    // Needs at least one finished face, as back() on an empty list is undefined. Call it again
    // after a card change: a reference kept from before still points to the old face.
    CardViewModel& Face() { return *faces->faces.back(); }

    RectTransform* parent = nullptr;
    RectTransform* cardRoot = nullptr;
    SelectCardView* view = nullptr;
    std::shared_ptr<SelectCardModel> model;
    std::shared_ptr<SelectFaceFactory> faces = std::make_shared<SelectFaceFactory>();
    // Declared after the model and the factory, so it is destroyed before the fixture lets go of
    // them.
    std::unique_ptr<SelectCardPresenter> presenter;
};

TEST_F(SelectCardPresenterTest, TheCardTakesItsPlaceWithANewFace) {
    Make(false);
    EXPECT_EQ(view->GetTransform()->Parent(), parent);
    EXPECT_FLOAT_EQ(view->GetTransform()->LocalScale().x, 0.8f);
    ASSERT_EQ(cardRoot->ChildCount(), 1);
    EXPECT_EQ(cardRoot->GetChild(0)->GetGameObject()->Name(), "Face1");
}

TEST_F(SelectCardPresenterTest, ATapSelectsAndTheKeepMarkFollowsOnlyWhenAsked) {
    Make(true);
    Tap({540, 960});
    EXPECT_TRUE(model->IsSelected());
    EXPECT_TRUE(Face().IsFocused());
    EXPECT_TRUE(Face().KeepVisible.Value());
    Tap({540, 960});
    EXPECT_FALSE(model->IsSelected());
    EXPECT_FALSE(Face().IsFocused());
    EXPECT_FALSE(Face().KeepVisible.Value());
}

TEST_F(SelectCardPresenterTest, WithoutTheKeepMarkTheSelectionLeavesIt) {
    Make(false);
    Tap({540, 960});
    EXPECT_TRUE(model->IsSelected());
    EXPECT_TRUE(Face().IsFocused());
    EXPECT_FALSE(Face().KeepVisible.Value());
}

TEST_F(SelectCardPresenterTest, ALevelUpBuildsTheNewFaceWithTheOldFocusAndLock) {
    Make(false);
    model->Select();
    model->SetLock(true);
    // Focus and lock were set before this change and are not set again, so the new face has to get
    // them from the state carried over.
    model->SetCard(2, 3);
    Frames(3);
    ASSERT_EQ(faces->faces.size(), 2u);
    EXPECT_TRUE(Face().IsFocused());
    EXPECT_TRUE(Face().IsLocked());
    EXPECT_EQ(Face().GetCardId(), 2);
    ASSERT_EQ(cardRoot->ChildCount(), 1);
    EXPECT_EQ(cardRoot->GetChild(0)->GetGameObject()->Name(), "Face2");
    EXPECT_EQ(model->Level, 1);

    // A card the catalogue does not know leaves the card without a face.
    model->SetCard(9999, 0);
    Frames(3);
    EXPECT_EQ(cardRoot->ChildCount(), 0);
}

TEST_F(SelectCardPresenterTest, AFaceMadeAfterTheDetailSwitchTakesIt) {
    Make(false);
    ASSERT_FALSE(Face().DetailButtonVisible.Value());
    // The popups switch it right after making their cards, while the faces are still on their way.
    model->SetCard(2, 3);
    model->SetDetailButtonVisible(true);
    Frames(3);
    // Without a second entry Face() would still be the first face, and the check below would test
    // the wrong one.
    ASSERT_EQ(faces->faces.size(), 2u);
    EXPECT_TRUE(Face().DetailButtonVisible.Value());
    model->SetDetailButtonVisible(false);
    EXPECT_FALSE(Face().DetailButtonVisible.Value());
    model->SetCard(3, 4);
    Frames(3);
    EXPECT_FALSE(Face().DetailButtonVisible.Value());
}

TEST_F(SelectCardPresenterTest, TheFaceShowsTheSellingPriceAndTheCardEndsOnRequest) {
    Make(false);
    model->ShowSellingPriceIfUnselected();
    EXPECT_TRUE(Face().SellingPriceVisible.Value());
    Tap({540, 960});
    EXPECT_FALSE(model->IsSelected()) << "a disabled card takes no taps";

    // Taken before the destruction, since the raw view pointer is no use after it, while a Ref
    // turns false once its object is gone.
    Ref<GameObject> card(view->GetGameObject());
    model->RequestSelfDestroy();
    Frames(1);
    EXPECT_FALSE(card);
}

}  // namespace
