/*
 * Checks the merge list's presenter with a real view and real models, but with bare cells from
 * MergeCellFactory and a card set of its own. Open shows a deck and waits while the presenter
 * makes, sorts and marks the cells; the tests then act on the models or the close button and read
 * the models back. The game speed and the loaded cards are global state, which the fixture
 * prepares and puts back. A test that opens the list several times closes it before the next
 * opening.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Async.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reactive/AddTo.h"
#include "engine/ui/Button.h"
#include "game/cards/IMergeCardFactory.h"
#include "game/cards/MergeCardListModel.h"
#include "game/cards/MergeCardListPresenter.h"
#include "game/cards/MergeCardListView.h"
#include "game/cards/MergeCardModel.h"
#include "game/cards/MergeCardView.h"
#include "game/cards/MergeTutorialModel.h"
#include "game/cards/SortOrderModel.h"
#include "game/cards/ToggleModel.h"
#include "game/services/ButtonView.h"
#include "game/services/GameTimeScale.h"
#include "support/EngineFixture.h"
#include "tests/game/cards/MergeTestCards.h"

using namespace Engine;

namespace {

// Bare cells in place of merge cards, one frame each to make; the models are those the real factory makes.
class MergeCellFactory : public IMergeCardFactory {
public:
    // param is taken by value so that it outlives the wait for the next frame in this coroutine.
    // It must hold a card, since the data is dereferenced unchecked: unknown ids have to be left
    // out before this call.
    Task<Created> CreateAsync(MergeCardInitParam param, CancellationToken ct) override {
        co_await Async::NextFrame(ct);
        const CardData& card = *param.CardDataValue;
        GameObject* go = GameObject::CreateUI("Card" + std::to_string(card.Id), param.Parent.Get());
        auto* view = go->AddComponent<MergeCardView>();
        auto model = std::make_shared<MergeCardModel>(card.Id, card.Level, card.LevelUpCardId, param.Index,
                                                      MergeCardModel::HasSameLevelMergeEffect(card), card.IsRare);
        // The cell's place among its siblings follows the model's index, so reordering the models
        // reorders the hierarchy. AddTo ties the subscription to the object, which keeps the
        // lambda from using its raw pointer after the cell is destroyed.
        AddTo(model->Index.Subscribe([go](const int& i) { go->GetTransform()->SetSiblingIndex(i); }), go);
        co_return Created{model, view};
    }
};

class MergeCardListPresenterTest : public Testing::EngineFixture {
protected:
    // The card set is loaded and the view has all its parts before the presenter is constructed
    // with them. The models come from the member initialisers, which run before this body.
    MergeCardListPresenterTest() {
        GameTimeScale::ClearNormalSpeed();
        MergeTestCards::Load();
        GameObject* root = GameObject::CreateUI("MergeList");
        cardRoot = GameObject::CreateUI("Cards", root->GetTransform())->GetTransform();
        window = GameObject::CreateUI("Window", root->GetTransform());
        view = root->AddComponent<MergeCardListView>();
        view->SetCardRoot(cardRoot);
        view->SetWindowObject(window);
        GameObject* close = GameObject::CreateUI("Close", window->GetTransform());
        closeButton = close->AddComponent<Button>();
        close->AddComponent<ButtonView>()->SetButton(closeButton);
        view->SetCloseButton(close->GetComponent<ButtonView>());
        presenter = std::make_unique<MergeCardListPresenter>(view, model, std::make_shared<MergeCellFactory>(),
                                                             tutorial, sortOrder, toggle);
        Frames(1);  // the view starts and hides itself
    }
    ~MergeCardListPresenterTest() override {
        // The presenter goes first, while the view, the speed and the card set are still in place.
        presenter.reset();
        GameTimeScale::ClearNormalSpeed();
        MergeTestCards::Restore();
    }

    // Opens on `ids` and waits for the window and the first marks.
    void Open(std::vector<int> ids) {
        model->Show(std::move(ids));
        ASSERT_TRUE(host->RunUntil([&] { return view->GetGameObject()->ActiveSelf() && window->ActiveSelf(); }, 60));
        Frames(1);
    }
    std::shared_ptr<MergeCardModel> Card(size_t i) const { return presenter->Cards().at(i).Model; }
    // Gives the first match in list order, or null when there is none; a disposed card is not
    // skipped.
    std::shared_ptr<MergeCardModel> First(int cardId) const {
        for (const auto& card : presenter->Cards())
            if (card.Model->CardId == cardId) return card.Model;
        return nullptr;
    }
    // "id:mark" of every card, in id order.
    std::vector<std::string> Marks() const {
        std::vector<std::string> marks;
        for (const auto& card : presenter->Cards())
            marks.push_back(std::to_string(card.Model->CardId) + (card.Model->IsMergeable.Value() ? ":1" : ":0"));
        // Sorted as text, not as numbers: 21:1 comes before 2:1, because the digit 1 sorts before
        // the colon. The expected lists are written in that order.
        std::sort(marks.begin(), marks.end());
        return marks;
    }
    std::vector<int> Listed() const {
        std::vector<int> ids;
        for (const auto& card : presenter->Cards()) ids.push_back(card.Model->CardId);
        return ids;
    }

    Transform* cardRoot = nullptr;
    GameObject* window = nullptr;
    Button* closeButton = nullptr;
    MergeCardListView* view = nullptr;
    std::shared_ptr<MergeCardListModel> model = std::make_shared<MergeCardListModel>();
    std::shared_ptr<MergeTutorialModel> tutorial = std::make_shared<MergeTutorialModel>();
    std::shared_ptr<SortOrderModel> sortOrder = std::make_shared<SortOrderModel>();
    std::shared_ptr<ToggleModel> toggle = std::make_shared<ToggleModel>();
    std::unique_ptr<MergeCardListPresenter> presenter;
};

struct PartnerCase {
    const char* name;
    int dragged;
    int other;
    bool partner;
};

// Dragging the first card of a pair: the other may receive it or is switched off.
TEST_F(MergeCardListPresenterTest, ADraggedCardMarksItsPartnersAndSwitchesTheOthersOff) {
    // Direction matters, because the receiver is the card that turns into its next level: 24 has
    // none, so 24 may go onto 1 but 1 may not go onto 24. Rare card 10 pairs with its equal but
    // not with same-level cards 20 or 30, while rare card 30, which has the same-level effect,
    // also pairs with plain card 1.
    const PartnerCase cases[] = {
        {"equal cards", 1, 1, true},
        {"plain cards of one level", 1, 5, false},
        {"the next level of the same chain", 1, 2, false},
        {"equal cards of the highest level", 3, 3, false},
        {"a same-level card onto a plain card of its level", 20, 1, true},
        {"a same-level card onto a plain card of another level", 20, 2, false},
        {"a same-level card onto a rare card", 20, 10, false},
        {"a plain card onto a same-level card", 1, 20, true},
        {"a rare card onto a same-level card", 10, 20, false},
        {"two plain same-level cards of different ids", 20, 25, true},
        {"equal rare same-level cards", 30, 30, true},
        {"a rare same-level card onto a plain card", 30, 1, true},
        {"a plain card onto a rare same-level card", 1, 30, true},
        {"a rare card onto a rare same-level card", 10, 30, false},
        {"a same-level card without a next level onto a plain card", 24, 1, true},
        {"a plain card onto a same-level card without a next level", 1, 24, false},
        {"equal rare cards", 10, 10, true},
        // The result would be no card of the catalogue.
        {"equal cards whose next level is missing", 40, 40, false},
        {"a card of the highest level onto a same-level card of its level", 7, 22, false},
    };
    for (const PartnerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open({c.dragged, c.other});
        ASSERT_EQ(presenter->Cards().size(), 2u);
        // The pair's display order may put either first: find the dragged one by its place in the array.
        std::shared_ptr<MergeCardModel> dragged = Card(0);
        std::shared_ptr<MergeCardModel> other = Card(1);
        // The deck {20, 1} is listed as 1, 20, so the two are swapped. With equal ids either card
        // may be the dragged one.
        if (dragged->CardId != c.dragged) std::swap(dragged, other);
        // No pointer is involved: the presenter reacts to the model's state and sets the other
        // card's state before this call returns.
        dragged->SetMergeSrc();
        EXPECT_EQ(dragged->State.Value(), MergeCardState::MergeSrc);
        EXPECT_EQ(other->State.Value(), c.partner ? MergeCardState::MergeDst : MergeCardState::MergeDisable);
        EXPECT_FALSE(other->IsMergeable.Value()) << "a drag clears the marks";

        // MergeEnd does not last: the presenter answers it by putting both cards back to Idling,
        // the dragged one included.
        dragged->State.SetValue(MergeCardState::MergeEnd);
        EXPECT_EQ(dragged->State.Value(), MergeCardState::Idling);
        EXPECT_EQ(other->State.Value(), MergeCardState::Idling);
        // All rows share one fixture, so the list is closed before the next row opens it.
        model->Hide({});
        Frames(1);
    }
}

struct MarkCase {
    const char* name;
    std::vector<int> ids;
    std::vector<std::string> marks;
};

TEST_F(MergeCardListPresenterTest, CardsWithAPartnerCarryTheMark) {
    // The mark does not simply repeat the drag rule. Card 20 may be dropped onto 25, yet neither
    // carries a mark, and of 1 and 24 only 1 does, the one that can receive the other. In the last
    // row 2 and 21 mark each other, while 1 has no partner.
    const MarkCase cases[] = {
        {"equal cards", {1, 1}, {"1:1", "1:1"}},
        {"a single card and another plain one", {1, 5}, {"1:0", "5:0"}},
        {"a same-level card and a plain card of its level", {20, 1}, {"1:1", "20:1"}},
        {"two same-level cards of different ids", {20, 25}, {"20:0", "25:0"}},
        {"a single rare card beside a same-level card", {10, 20}, {"10:0", "20:0"}},
        {"equal rare cards", {10, 10}, {"10:1", "10:1"}},
        {"equal cards of the highest level", {3, 3}, {"3:0", "3:0"}},
        {"a plain card beside a same-level card without a next level", {1, 24}, {"1:1", "24:0"}},
        {"cards of other levels", {1, 2, 21}, {"1:0", "21:1", "2:1"}},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.ids);
        EXPECT_EQ(Marks(), c.marks);
        model->Hide({});
        Frames(1);
    }
}

TEST_F(MergeCardListPresenterTest, TheListOpensSortedAndHandsBackTheCardsThatAreLeftInItsOrder) {
    Open({6, 1, 30, 5, 1});
    // Level first, then id; the rare card after the plain ones.
    EXPECT_EQ(Listed(), (std::vector<int>{1, 1, 5, 6, 30}));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cardRoot->GetChild(i)->GetGameObject()->Name(), "Card" + std::to_string(Listed()[i]));
    sortOrder->Toggle();
    EXPECT_EQ(Listed(), (std::vector<int>{30, 6, 5, 1, 1}));

    // A merge: the dropped card goes, the receiver becomes the next level.
    std::shared_ptr<MergeCardModel> gone = First(1);
    First(5)->SetCard(6, 2, 7, false, false);
    Object::Destroy(presenter->Cards().at(3).View->GetGameObject());
    gone->Dispose();
    closeButton->OnClick().Invoke();
    EXPECT_EQ(model->Visibility.Value(), MergeCardListVisibility::Hide);
    EXPECT_EQ(model->CardIds, (std::vector<int>{30, 6, 6, 1}));
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    // A destroyed object leaves the hierarchy with the next frame, so the children are counted
    // after one: five cells less one.
    Frames(1);
    EXPECT_EQ(cardRoot->ChildCount(), 4) << "the cards stay with the hidden list";
}

TEST_F(MergeCardListPresenterTest, AnUnknownCardIsLeftOutAndAnEmptyDeckShowsAnEmptyList) {
    // The ids handed back come from the cards listed, so an id without a card is also gone from
    // the deck on closing.
    Open({1, 999, 2});
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "999"));
    closeButton->OnClick().Invoke();
    EXPECT_EQ(model->CardIds, (std::vector<int>{1, 2}));

    // A second opening in the same scene starts afresh.
    Open({});
    // The cells of the first opening are cleared by the second. The window comes up even with no
    // card to make, or Open would have failed.
    EXPECT_TRUE(presenter->Cards().empty());
    EXPECT_EQ(cardRoot->ChildCount(), 0);
    closeButton->OnClick().Invoke();
    EXPECT_TRUE(model->CardIds.empty());
}

TEST_F(MergeCardListPresenterTest, TheGameRunsAtNormalSpeedWhileTheListIsOpenAndTheTutorialIsAskedFor) {
    // A base speed other than 1 makes the change visible: 1.0 while the list is open and 1.5 again
    // after it closes.
    GameTimeScale::SetBaseSpeed(1.5f);
    // Set before the opening, so new cards must pick up the current toggle; switching it off below
    // must reach cards already there.
    toggle->SetOn(true);
    model->Show({1, 5});
    ASSERT_TRUE(host->RunUntil([&] { return window->ActiveSelf(); }, 60));
    Frames(1);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    for (const auto& card : presenter->Cards()) EXPECT_TRUE(card.Model->IsDetailButtonVisible.Value());
    toggle->SetOn(false);
    for (const auto& card : presenter->Cards()) EXPECT_FALSE(card.Model->IsDetailButtonVisible.Value());

    // 0.4 s after the window: 24 frames at 1/60 s.
    Frames(20);
    // With the frame stepped before the speed check, about 21 frames have passed since the window
    // came up. Six more make 27, past the 24.
    EXPECT_EQ(tutorial->Visibility.Value(), MergeTutorialVisibility::Hide);
    Frames(6);
    EXPECT_EQ(tutorial->Visibility.Value(), MergeTutorialVisibility::Show);

    closeButton->OnClick().Invoke();
    Frames(1);
    EXPECT_EQ(Time::TimeScale(), 1.5f);
    // The base speed is static and would otherwise carry over into later tests.
    GameTimeScale::SetBaseSpeed(1.0f);
}

}  // namespace
