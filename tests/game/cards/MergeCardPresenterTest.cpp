/*
 * Sends drag events straight to a merge card's presenter, with no pointer involved, and checks
 * what reaches the model, the view and the card book. Make builds the object tree by hand and
 * wires the model, view and presenter over it. The results come back as model fields, as the face
 * objects under cardRoot, and as lists filled by subscriptions to the book and the model. Faces
 * are made asynchronously, so a test lets frames pass before it reads them. The test catalogue
 * must be loaded before a card is looked up, and is replaced again when the fixture ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/async/Async.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/reactive/AddTo.h"
#include "game/cards/CardBookModel.h"
#include "game/cards/CardViewModel.h"
#include "game/cards/ICardViewFactory.h"
#include "game/cards/MergeCardInitParam.h"
#include "game/cards/MergeCardModel.h"
#include "game/cards/MergeCardPresenter.h"
#include "game/cards/MergeCardView.h"
#include "game/services/DragObject.h"
#include "game/services/ParticleController.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/game/cards/MergeTestCards.h"

using namespace Engine;

namespace {

// Faces as bare objects named after their card, each a frame to make, or held until released.
class FaceFactory : public ICardViewFactory {
public:
    // The request is counted before the wait and the face is stored after it, so requests can run
    // ahead of faces while a face is still being made.
    Task<std::shared_ptr<CardViewModel>> CreateAsync(CardViewInitParam param, CancellationToken ct) override {
        ++requests;
        if (hold) {
            // The gate is copied to a local, so the suspended coroutine doesn't depend on the hold
            // member. This branch doesn't pass the token on: a request cancelled while held still
            // makes its face once the gate opens.
            TaskCompletionSource<> gate = *hold;
            co_await gate.GetTask();
        } else {
            co_await Async::NextFrame(ct);
        }
        GameObject* go = GameObject::CreateUI("Face" + std::to_string(param.CardDataValue->Id), param.Parent.Get());
        auto model = std::make_shared<CardViewModel>(param.CardDataValue->Id, param.Index);
        // As the face's presenter does: its destroy request ends its object.
        Ref<GameObject> ref(go);
        // The handler holds a Ref and not the raw pointer, because the object may already be gone,
        // for instance with its cell, when the request comes.
        model->DestroyRequested.Subscribe([ref](const Unit&) {
            if (GameObject* alive = ref.Get()) Object::Destroy(alive);
        });
        // A scale other than 1 lets a test tell whether the level-up effect took its size from the
        // old face or fell back to the plain scale.
        model->RootScale = {0.8f, 0.8f, 1.0f};
        faces.push_back(model);
        co_return model;
    }
    int requests = 0;
    // Null means a face takes one frame. Set it before Make, which already asks for the first
    // face.
    std::shared_ptr<TaskCompletionSource<>> hold;
    std::vector<std::shared_ptr<CardViewModel>> faces;
};

// Play on awake is turned off so that the particles run only when told to; otherwise a check on
// IsPlaying would prove nothing. The particle system is added first so that it is on the object
// when the controller's Reset runs.
ParticleController* Particles(const char* name, Transform* parent) {
    GameObject* go = GameObject::CreateUI(name, parent);
    go->AddComponent<ParticleSystem>()->Main().PlayOnAwake = false;
    auto* controller = go->AddComponent<ParticleController>();
    controller->Reset();
    return controller;
}

class MergeCardPresenterTest : public Testing::UiFixture {
protected:
    MergeCardPresenterTest() {
        MergeTestCards::Load();
        Canvas* canvas = MakeCanvas();
        parent = MakeRect("Cards", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {800, 400});
        AddTo(book->CardOwned.Subscribe([this](const int& id) { owned.push_back(id); }), canvas);
    }
    ~MergeCardPresenterTest() override {
        // The presenter goes before the catalogue is replaced, so it never lives on over cards
        // other than those it was built with.
        presenter.reset();
        MergeTestCards::Restore();
    }

    // A merge card of `cardId` with its face made (unless the faces are held).
    void Make(int cardId) {
        GameObject* cell =
            MakeRect("MergeCard", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {210, 280})->GetGameObject();
        Image* card = MakeBox("Card", cell->GetRectTransform(), {}, {210, 280});
        card->GetGameObject()->AddComponent<BoxCollider2D>()->SetSize({210, 280});
        drag = card->GetGameObject()->AddComponent<DragObject>();
        drag->Reset();
        cardRoot = MakeRect("CardRoot", card, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        mask = MakeBox("DisableMask", card, {}, {210, 280});
        mask->SetEnabled(false);
        levelUp = GameObject::CreateUI("CardLevelUp", card->GetTransform());
        levelUp->SetActive(false);
        view = cell->AddComponent<MergeCardView>();
        view->SetDragObject(drag);
        view->SetDisableMask(mask);
        view->SetCardRootTransform(cardRoot);
        view->SetMergeParticle(Particles("MergeParticle", card->GetTransform()));
        view->SetMergeableParticle(Particles("MergeableParticle", card->GetTransform()));
        view->SetCardLevelUpObject(levelUp);
        const CardData::Ptr data = CardData::GetById(cardId);
        model = std::make_shared<MergeCardModel>(data->Id, data->Level, data->LevelUpCardId, 0,
                                                 MergeCardModel::HasSameLevelMergeEffect(*data), data->IsRare);
        // The subscription is tied to the cell, so when a test makes several cards in turn, each
        // listener goes with its own card. It is in place before the presenter exists, so no
        // change made by the presenter is missed.
        AddTo(model->CardChanged.Subscribe([this](const int& id) { changed.push_back(id); }), cell);
        auto param = std::make_shared<MergeCardInitParam>(data, 0, parent, Vector3{1, 1, 1});
        presenter = std::make_unique<MergeCardPresenter>(view, model, param, faces, nullptr, book);
        // Three frames are more than the one a face needs. With the faces held, cardRoot is still
        // empty afterwards.
        Frames(3);
    }
    std::vector<std::string> FacesShown() const {
        std::vector<std::string> names;
        for (int i = 0; i < cardRoot->ChildCount(); ++i)
            names.push_back(cardRoot->GetChild(i)->GetGameObject()->Name());
        return names;
    }

    RectTransform* parent = nullptr;
    RectTransform* cardRoot = nullptr;
    DragObject* drag = nullptr;
    Image* mask = nullptr;
    GameObject* levelUp = nullptr;
    MergeCardView* view = nullptr;
    std::shared_ptr<MergeCardModel> model;
    std::shared_ptr<FaceFactory> faces = std::make_shared<FaceFactory>();
    std::shared_ptr<CardBookModel> book = std::make_shared<CardBookModel>();
    std::unique_ptr<MergeCardPresenter> presenter;
    std::vector<int> owned;
    std::vector<int> changed;
};

// The result is normally the receiver's next level: 1 receiving 20 gives 2. When a same-level card
// receives a plain one, the plain card's chain decides instead: 20 receiving 5 gives 6, the card
// after 5, and not 21.
struct MergeCase {
    const char* name;
    int receiver;
    int dropped;
    int result;
};

TEST_F(MergeCardPresenterTest, TheCardACardIsDroppedOntoBecomesTheMergedCard) {
    const MergeCase cases[] = {
        {"equal cards", 1, 1, 2},
        {"a same-level card onto a plain card", 1, 20, 2},
        {"a plain card onto a same-level card", 20, 5, 6},
        {"a plain card onto a rare same-level card", 30, 1, 2},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so reports left from the case before would spoil the exact
        // comparisons below.
        owned.clear();
        changed.clear();
        Make(c.receiver);
        ASSERT_EQ(FacesShown(), (std::vector<std::string>{"Face" + std::to_string(c.receiver)}));
        EXPECT_EQ(view->CardId(), -1) << "the id comes with the first drag report";

        // Dropped goes to the card that receives and carries the id of the card let go on it. The
        // dragged card gets Drop instead.
        presenter->OnDragEvent(DragEventKind::Dropped, c.dropped);
        const CardData::Ptr result = CardData::GetById(c.result);
        EXPECT_EQ(model->CardId, c.result);
        EXPECT_EQ(model->Level, result->Level);
        EXPECT_EQ(model->NextLevelCardId, result->LevelUpCardId);
        EXPECT_EQ(model->IsSameLevelMergeable, MergeCardModel::HasSameLevelMergeEffect(*result));
        EXPECT_EQ(model->IsRare, result->IsRare);
        // Comparing whole lists also proves that the change and the new ownership are each
        // reported exactly once.
        EXPECT_EQ(changed, (std::vector<int>{c.result}));
        EXPECT_EQ(owned, (std::vector<int>{c.result}));
        EXPECT_EQ(view->CardId(), c.result);
        EXPECT_EQ(drag->CardId(), c.result);
        // The level-up effect takes the old face's scale and starts again.
        EXPECT_TRUE(levelUp->ActiveSelf());
        EXPECT_FLOAT_EQ(levelUp->GetTransform()->LocalScale().x, 0.8f);
        // The merged card's face takes a frame to make and the old one has to leave cardRoot, so
        // the names are read only after both.
        Frames(2);
        EXPECT_EQ(FacesShown(), (std::vector<std::string>{"Face" + std::to_string(c.result)}));
        EXPECT_FALSE(faces->faces.back()->RareEffectVisible.Value());
        // The old card is cleared away here because the assignment in Make builds the new
        // presenter before it lets go of the old one, which would leave two alive for a while.
        Object::Destroy(view->GetGameObject());
        presenter.reset();
    }
}

TEST_F(MergeCardPresenterTest, AReleaseEndsTheDragAndADropRemovesTheDroppedCard) {
    Make(1);
    Ref<GameObject> cell(view->GetGameObject());
    // The 0 sent along is not taken as the card's id: the drag object reports 1, which comes from
    // the model.
    presenter->OnDragEvent(DragEventKind::DragStart, 0);
    EXPECT_EQ(model->State.Value(), MergeCardState::MergeSrc);
    EXPECT_EQ(drag->CardId(), 1);
    presenter->OnDragEvent(DragEventKind::DropCancel, 1);
    EXPECT_EQ(model->State.Value(), MergeCardState::MergeEnd);
    EXPECT_EQ(model->CardId, 1);
    // This frame gives a pending destroy time to happen, so the check shows that the card really
    // stays.
    Frames(1);
    EXPECT_TRUE(cell) << "a cancelled drag keeps the card";

    presenter->OnDragEvent(DragEventKind::Drop, 1);
    EXPECT_EQ(model->State.Value(), MergeCardState::MergeEnd);
    EXPECT_TRUE(owned.empty());
    Frames(1);
    EXPECT_FALSE(cell);
}

TEST_F(MergeCardPresenterTest, AnExcludedCardIsDimmedAndTakesNoDropsAndTheMarkFollowsTheModel) {
    Make(1);
    BoxCollider2D* collider = drag->BoxCollider();
    // Excluding the card switches its collider off and its mask on. Going back to Idling undoes
    // both.
    model->SetMergeDisable();
    EXPECT_FALSE(collider->Enabled());
    EXPECT_TRUE(mask->Enabled());
    model->State.SetValue(MergeCardState::Idling);
    EXPECT_TRUE(collider->Enabled());
    EXPECT_FALSE(mask->Enabled());

    ParticleController* mark = view->MergeableParticle();
    model->SetMergeable(true);
    EXPECT_TRUE(mark->IsPlaying());
    // Becoming the merge target ends the mark but leaves the collider on, as the card must still
    // take the drop.
    model->SetMergeDst();
    EXPECT_FALSE(mark->IsPlaying());
    EXPECT_TRUE(collider->Enabled());
}

// A face still being made when a card is dropped: the burst takes the plain scale, and the merged card's face
// is the one that stays.
TEST_F(MergeCardPresenterTest, ADropBeforeTheFaceIsMadeMergesWithThePlainScale) {
    faces->hold = std::make_shared<TaskCompletionSource<>>();
    Make(1);
    ASSERT_TRUE(FacesShown().empty());
    presenter->OnDragEvent(DragEventKind::Dropped, 1);
    EXPECT_EQ(model->CardId, 2);
    EXPECT_TRUE(levelUp->ActiveSelf());
    EXPECT_FLOAT_EQ(levelUp->GetTransform()->LocalScale().x, 1.0f);
    // One request is for card 1 and one for card 2, and both wait at the same gate. Opening it
    // lets both go on, so the presenter has to keep the outdated face of card 1 from staying.
    EXPECT_EQ(faces->requests, 2);

    faces->hold->TrySetResult();
    Frames(2);
    EXPECT_EQ(FacesShown(), (std::vector<std::string>{"Face2"}));
    EXPECT_EQ(presenter->CardView(), faces->faces.back());
}

TEST_F(MergeCardPresenterTest, AMergeIntoACardTheCatalogueLacksChangesNothing) {
    Make(40);
    // Two equal cards 40 would become 999, which has no row. The merge stops before the model, the
    // book or the face is touched, and the single request is the one from Make.
    presenter->OnDragEvent(DragEventKind::Dropped, 40);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "999"));
    EXPECT_EQ(model->CardId, 40);
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(owned.empty());
    EXPECT_EQ(faces->requests, 1);
    EXPECT_FALSE(levelUp->ActiveSelf());
    Frames(1);
    EXPECT_EQ(FacesShown(), (std::vector<std::string>{"Face40"}));
}

}  // namespace
