/*
 * Plays the merge list end to end in the battle scene: pointer events go in, and the models, the
 * views, the save data and the ids handed back are checked. StartWithList builds the hidden list,
 * Open shows it with a deck, and DismissTutorial clears the tutorial that follows the first
 * opening. HoldAndDrag and Release are two halves of one gesture, so a test can look at the marks
 * while a card is held. The tutorial flag and the merge count live in the save data and outlast
 * one opening of the list.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "engine/text/Localization.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/core/PrefsStore.h"
#include "game/app/BattleSaveData.h"
#include "game/app/RecordSaveData.h"
#include "game/app/SaveData.h"
#include "game/cards/CardView.h"
#include "game/cards/CardViewModel.h"
#include "game/cards/MergeCardListAssets.h"
#include "game/cards/MergeCardListLifetimeScope.h"
#include "game/cards/MergeCardListModel.h"
#include "game/cards/MergeCardListPresenter.h"
#include "game/cards/MergeCardListView.h"
#include "game/cards/MergeCardModel.h"
#include "game/cards/MergeCardView.h"
#include "game/cards/MergeTutorialModel.h"
#include "game/cards/MergeTutorialView.h"
#include "game/services/DragObject.h"
#include "game/services/UiTextTable.h"
#include "support/BattleBench.h"

namespace {

using Engine::PointerAction;
using Engine::PointerInput;
using Engine::Vector2;

// The merge list from its template in the battle scene, over the shipped cards, driven by the pointer.
class MergeCardListBenchTest : public Testing::BattleBench {
protected:
    // The assets are registered before Start, because the scene's set-up instantiates the list
    // from them. The two models are singletons, so the test and the list work on the same
    // instances.
    void StartWithList() {
        MergeCardListAssets::Register(Catalog());
        // The shipped texts, so that the screenshots read as the game does.
        const char* shipped = std::getenv("VESSIN_ASSETS");
        // Without the environment variable the assets folder is found from this source file, three
        // folders up.
        const std::filesystem::path root = shipped ? std::filesystem::path(shipped)
                                                   : std::filesystem::path(__FILE__).parent_path() / "../../../assets";
        Engine::Localization::Current().SetAssetsRoot(root);
        Testing::BattleStart start;
        start.data = Testing::BattleData::Shipped;
        start.mainCanvas = true;
        start.registrations.push_back([](Engine::ContainerBuilder& builder) {
            builder.Register<MergeCardListModel>(Engine::Lifetime::Singleton);
            builder.Register<MergeTutorialModel>(Engine::Lifetime::Singleton);
        });
        start.objects.push_back([](Engine::Scene&) {
            Engine::AssetSystem::Current().InstantiateAsync(MergeCardListAssets::MergeCardListKey).WaitForCompletion();
        });
        Start(start);
        ASSERT_FALSE(HasFatalFailure());
        Arrive();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(List(), nullptr);
        ASSERT_FALSE(List()->GetGameObject()->ActiveSelf()) << "the list is hidden until shown";
    }

    // Shows the list and waits until every card has its face and the window is up.
    void Open(const std::vector<int>& ids) {
        // The ids must all be in the catalogue: an unknown one gets no face, and the count would
        // never be reached.
        Resolve<MergeCardListModel>()->Show(ids);
        ASSERT_TRUE(StepUntil([&] { return List()->WindowObject()->ActiveSelf() && Faces() == ids.size(); }))
            << Errors();
    }
    void DismissTutorial() {
        ASSERT_TRUE(StepUntil([&] { return Tutorial()->GetGameObject()->ActiveSelf(); }, 60));
        Step(15);  // it pops in first
        Tap(ScreenPoint(Tutorial()->OkButton()->GetTransform()));
        ASSERT_FALSE(Tutorial()->GetGameObject()->ActiveSelf());
    }

    MergeCardListView* List() const {
        const auto found = Live<MergeCardListView>();
        return found.empty() ? nullptr : found.front();
    }
    MergeTutorialView* Tutorial() const {
        const auto found = Live<MergeTutorialView>();
        return found.empty() ? nullptr : found.front();
    }
    // The presenter is resolved from the list's own lifetime scope, not from the scene's as the
    // models are. The list must already exist, since front() needs a non-empty result.
    MergeCardListPresenter& Presenter() const {
        return *Live<MergeCardListLifetimeScope>().front()->Resolver()->Resolve<MergeCardListPresenter>();
    }
    size_t Faces() const { return List()->CardRoot()->GetGameObject()->GetComponentsInChildren<CardView>(true).size(); }
    // The ids of the cards in the grid's order, merged-away cards left out.
    std::vector<int> Shown() const {
        // A merged-away card can still stand in the presenter's array with a disposed model, so
        // after a merge a place in this result may differ from the place CardAt takes.
        std::vector<int> ids;
        for (const auto& card : Presenter().Cards())
            if (!card.Model->IsDisposed()) ids.push_back(card.Model->CardId);
        return ids;
    }
    const MergeCardListPresenter::Card& CardAt(size_t i) const { return Presenter().Cards().at(i); }
    static Vector2 ScreenPoint(Engine::Transform* t) {
        return Engine::RectTransformUtility::WorldToScreenPoint(nullptr, t->Position());
    }
    static Vector2 CardPoint(const MergeCardListPresenter::Card& card) {
        return ScreenPoint(card.View->GetDragObject()->GetTransform());
    }
    void Tap(Vector2 p) {
        PointerInput::Inject(PointerAction::Down, 0, p);
        PointerInput::Inject(PointerAction::Up, 0, p);
        Step(1);
    }
    // Holds the press past the lift, then moves onto `to` 20 px a frame.
    void HoldAndDrag(Vector2 from, Vector2 to) {
        // The path is cut into 20 equal moves of one frame each, so the speed follows the
        // distance: 400 px gives 20 px a frame. The pointer is left down at the end, and Release
        // has to finish the gesture.
        PointerInput::Inject(PointerAction::Down, 0, from);
        Step(12);
        const int steps = 20;
        for (int i = 1; i <= steps; ++i) {
            PointerInput::Inject(PointerAction::Move, 0, from + (to - from) * (static_cast<float>(i) / steps));
            Step(1);
        }
    }
    void Release(Vector2 at) {
        PointerInput::Inject(PointerAction::Up, 0, at);
        Step(2);
    }
    static bool StoredTutorialFlag() {
        // Reads the stored text and not the save data in memory, which is how a test tells a flag
        // that is set from one that is saved. Nothing stored, text that does not parse and a flag
        // missing from the battle data count as false.
        Engine::Json doc;
        const auto text = BrelFramework::Fw::PrefsStore::GetString(SaveData::SaveDataKey);
        if (!text || !Engine::ParseJson(*text, doc)) return false;
        return doc["_battleSaveData"].value("_isMergeTutorialEnd", false);
    }
};

TEST_F(MergeCardListBenchTest, DraggingACardOntoItsTwinMergesThePairAndTheListHandsBackTheDeck) {
    StartWithList();
    KeepFrames();
    // Sword 1 twice, axe 1, bomb 1 twice, sword 2, ice bolt 1 and the wildcard 1.
    Open({1, 5, 1, 9, 9, 2, 13, 49});
    DismissTutorial();
    Step(30);
    // Id 2 stands behind 13 because level sorts before id. The places used below follow from this
    // order: 0 and 1 are the pair, 2 the axe, 6 sword 2 and 7 the wildcard.
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 5, 9, 9, 13, 2, 49}));

    // The window's header and its button read the merge list's own words.
    const Engine::Text* header = List()->WindowObject()->GetComponentInChildren<Engine::Text>(true);
    const Engine::Text* caption = List()->CloseButton()->GetGameObject()->GetComponentInChildren<Engine::Text>(true);
    ASSERT_TRUE(header && caption);
    EXPECT_EQ(header->GetText(), UiTextTable::GetText(UiTextKey::Merge));
    EXPECT_EQ(caption->GetText(), UiTextTable::GetText(UiTextKey::OK));
    RenderScreenshot("/tmp/h54-merge-before.png");

    std::vector<int> owned;
    // Subscribed after the opening, so the vector holds just what is reported from the drag
    // onwards.
    Engine::DisposablePtr ownedSubscription =
        Resolve<CardBookModel>()->CardOwned.Subscribe([&](const int& id) { owned.push_back(id); });
    const int mergesBefore = SaveService().GetRecordSaveData()->TotalMergeCount();
    // Copies taken before the drag: the shared pointer keeps the model readable after the merge,
    // and the view reference reads false once its object is destroyed. The checks on the dragged
    // card need both.
    const MergeCardListPresenter::Card dragged = CardAt(0);
    const MergeCardListPresenter::Card twin = CardAt(1);
    const MergeCardListPresenter::Card axe = CardAt(2);
    const MergeCardListPresenter::Card sword2 = CardAt(6);
    HoldAndDrag(CardPoint(dragged), CardPoint(twin));
    // While dragged, only the twin may receive it: the others are dimmed.
    EXPECT_EQ(dragged.Model->State.Value(), MergeCardState::MergeSrc);
    EXPECT_EQ(twin.Model->State.Value(), MergeCardState::MergeDst);
    EXPECT_EQ(axe.Model->State.Value(), MergeCardState::MergeDisable);
    EXPECT_EQ(sword2.Model->State.Value(), MergeCardState::MergeDisable);
    EXPECT_EQ(CardAt(7).Model->State.Value(), MergeCardState::MergeDst) << "the wildcard merges with a sword";
    EXPECT_TRUE(axe.View->DisableMask()->Enabled());
    EXPECT_FALSE(twin.View->DisableMask()->Enabled());
    RenderScreenshot("/tmp/h54-merge-drag.png");
    // The two frames of Release are enough for the models, the save record and the dragged view to
    // show the merge. The longer steps further down give the burst time to play.
    Release(CardPoint(twin));

    // The twin became sword 2 in its place, the dragged card is gone.
    EXPECT_EQ(twin.Model->CardId, 2);
    EXPECT_TRUE(dragged.Model->IsDisposed());
    EXPECT_FALSE(dragged.View);
    EXPECT_EQ(axe.Model->State.Value(), MergeCardState::Idling);
    EXPECT_FALSE(axe.View->DisableMask()->Enabled());
    EXPECT_EQ(owned, (std::vector<int>{2}));
    EXPECT_EQ(SaveService().GetRecordSaveData()->TotalMergeCount(), mergesBefore + 1);
    Step(8);
    RenderScreenshot("/tmp/h54-merge-burst.png");
    Step(60);
    // The merged card keeps the receiver's place and is not sorted again, so the first 2 stands
    // before 5.
    EXPECT_EQ(Shown(), (std::vector<int>{2, 5, 9, 9, 13, 2, 49}));
    // The merged card and sword 2 are now a pair.
    EXPECT_TRUE(twin.Model->IsMergeable.Value());
    EXPECT_TRUE(sword2.Model->IsMergeable.Value());
    RenderScreenshot("/tmp/h54-merge-after.png");

    // A release over no card changes nothing.
    HoldAndDrag(CardPoint(axe), CardPoint(axe) + Vector2{0, -400});
    Release(CardPoint(axe) + Vector2{0, -400});
    EXPECT_EQ(Shown(), (std::vector<int>{2, 5, 9, 9, 13, 2, 49}));

    // Closing writes the remaining ids to the model in the grid's order: eight cards went in and
    // one merge leaves seven.
    Tap(ScreenPoint(List()->CloseButton()->GetTransform()));
    auto model = Resolve<MergeCardListModel>();
    EXPECT_EQ(model->Visibility.Value(), MergeCardListVisibility::Hide);
    EXPECT_EQ(model->CardIds, (std::vector<int>{2, 5, 9, 9, 13, 2, 49}));
    EXPECT_FALSE(List()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Errors(), "");
}

TEST_F(MergeCardListBenchTest, TheTutorialComesOnceASaveAndItsFlagIsKeptAtTheNextSave) {
    StartWithList();
    KeepFrames();
    ASSERT_FALSE(SaveService().GetBattleSaveData()->IsMergeTutorialEnd());
    Open({1, 5});
    // Counted from the end of Open, when the faces are there: 0.4 s at 60 frames a second is 24
    // frames, with two to spare either way.
    const int shownAt = Engine::Time::FrameCount();
    ASSERT_TRUE(StepUntil([&] { return Tutorial()->GetGameObject()->ActiveSelf(); }, 60));
    // 0.4 s after the list's cards are made.
    EXPECT_NEAR(Engine::Time::FrameCount() - shownAt, 24, 2);
    EXPECT_TRUE(SaveService().GetBattleSaveData()->IsMergeTutorialEnd()) << "set when it opens";
    EXPECT_FALSE(StoredTutorialFlag()) << "stored with the next save";
    Step(20);
    RenderScreenshot("/tmp/h54-merge-tutorial.png");
    DismissTutorial();

    Tap(ScreenPoint(List()->CloseButton()->GetTransform()));
    Open({1, 5});
    // 60 frames is well past the 24 after which the first opening showed the tutorial, so its
    // absence means that it does not come again.
    Step(60);
    EXPECT_FALSE(Tutorial()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Shown(), (std::vector<int>{1, 5}));
    // The save carries the flag from memory into the stored text, where the earlier check still
    // found it false.
    SaveService().SaveSaveData();
    EXPECT_TRUE(StoredTutorialFlag());
}

}  // namespace
