/*
 * Runs the deck list's presenter over a small hand-made view, with plain cells in place of card
 * faces. The tests set a deck on the model, open the list and compare two orders: the presenter's
 * own list and the sibling order of the cells. Opening takes frames because the cells are made
 * asynchronously, while sorting and hiding act at once. The list also pauses the battle clocks and
 * changes the time scale, which are global, so the fixture resets them and puts the card catalogue
 * back at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Async.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/battle_shared/GameClocks.h"
#include "game/battle_shared/PausableClock.h"
#include "game/cards/IReadCardFactory.h"
#include "game/cards/ReadCardListModel.h"
#include "game/cards/ReadCardListPresenter.h"
#include "game/cards/ReadCardListView.h"
#include "game/cards/ReadCardView.h"
#include "game/cards/SortOrderModel.h"
#include "game/cards/ToggleModel.h"
#include "game/master/CardData.h"
#include "game/master/CardEffectData.h"
#include "game/master/CardRankEffectData.h"
#include "game/services/ButtonView.h"
#include "game/services/GameTimeScale.h"
#include "support/EngineFixture.h"
#include "tests/game/master/MasterFixtures.h"

using namespace Engine;

namespace {

// Plain cells in place of card faces, one frame each to make.
class ReadCellFactory : public IReadCardFactory {
public:
    Task<Created> CreateAsync(ReadCardInitParam param, CancellationToken ct) override {
        co_await Async::NextFrame(ct);
        GameObject* go = GameObject::CreateUI("Card" + std::to_string(param.Card->Id), param.Parent.Get());
        auto* view = go->AddComponent<ReadCardView>();
        auto model =
            std::make_shared<ReadCardModel>(param.Card->Id, param.Card->Level, param.Index, param.Card->IsRare);
        // As the read card's presenter does: the sibling index follows the model.
        Ref<GameObject> ref(go);
        // Shown reads the sibling order, so a new sort becomes visible to the tests only through
        // this subscription.
        model->Index.Subscribe([ref](const int& i) {
            if (GameObject* g = ref.Get()) g->GetTransform()->SetSiblingIndex(i);
        });
        ++made;
        co_return Created{model, view};
    }
    // Counts over all openings and is never reset, which shows whether cells are rebuilt or
    // reused.
    int made = 0;
};

// Cards "id:level:rare" (rare 0 or 1).
void LoadCards(const std::vector<std::string>& rows) {
    std::string json = R"({"Rows":[)";
    for (size_t i = 0; i < rows.size(); ++i) {
        // The zeros stand in for parts a row leaves out. "160:1:1" becomes ID 160, Level 1, IsRare
        // true.
        int id = 0, level = 0, rare = 0;
        std::sscanf(rows[i].c_str(), "%d:%d:%d", &id, &level, &rare);
        json += (i ? "," : "") + std::string(R"({"ID":)") + std::to_string(id) + R"(,"Level":)" +
                std::to_string(level) + R"(,"IsRare":)" + (rare ? "true" : "false") + "}";
    }
    CardEffectData::Initialize(MasterFixtures::Load<CardEffectMaster>().get());
    CardRankEffectData::Initialize(MasterFixtures::Load<CardRankEffectMaster>().get());
    CardData::Initialize(MasterFixtures::FromText<CardMaster>(json + "]}").get());
}

class ReadCardListPresenterTest : public Testing::EngineFixture {
protected:
    ReadCardListPresenterTest() {
        // Pauses or a speed left by an earlier test would upset the exact pause counts and time
        // scales checked here.
        GameClocks::ResetAll();
        GameTimeScale::ClearNormalSpeed();
        LoadCards({"1:2:0", "2:1:0", "3:2:0", "160:1:1", "170:1:1", "4:3:0"});
        GameObject* root = GameObject::CreateUI("DeckList");
        cardRoot = GameObject::CreateUI("Cards", root->GetTransform())->GetTransform();
        window = GameObject::CreateUI("Window", root->GetTransform());
        view = root->AddComponent<ReadCardListView>();
        view->SetCardRoot(cardRoot);
        view->SetWindowObject(window);
        GameObject* close = GameObject::CreateUI("Close", window->GetTransform());
        closeButton = close->AddComponent<Button>();
        close->AddComponent<ButtonView>()->SetButton(closeButton);
        view->SetCloseButton(close->GetComponent<ButtonView>());
        // The view has all its parts by now, so the presenter never meets a half-built one.
        presenter = std::make_unique<ReadCardListPresenter>(view, model, factory, sortOrder, toggle);
        Frames(1);  // the view starts and hides itself
    }
    ~ReadCardListPresenterTest() override {
        // The presenter goes first: if the list is still open, this gives its clock pauses back,
        // and it does so before the catalogue changes.
        presenter.reset();
        GameTimeScale::ClearNormalSpeed();
        CardData::Initialize(MasterFixtures::Load<CardMaster>().get());  // the catalogue other tests expect
    }

    void SetDeck(std::vector<int> ids) { model->SetCardIds(std::make_shared<const std::vector<int>>(std::move(ids))); }
    void Open() {
        model->Show();
        // Show only starts the opening. The view becomes active once the list is ready, and the
        // limit of 60 frames keeps a list that never opens from hanging the test.
        host->RunUntil([&] { return view->GetGameObject()->ActiveSelf(); }, 60);
    }
    // The card ids in the order the layout shows them.
    std::vector<int> Shown() const {
        std::vector<int> ids;
        for (int i = 0; i < cardRoot->ChildCount(); ++i) {
            const std::string& name = cardRoot->GetChild(i)->GetGameObject()->Name();
            // Cells are named "Card" plus the id, so cutting four characters turns "Card160" into
            // 160. A child with another kind of name would make stoi throw.
            ids.push_back(std::stoi(name.substr(4)));
        }
        return ids;
    }
    // The presenter's own order, to hold against Shown: a sort that changed the list but not the
    // cells would make the two differ.
    std::vector<int> Listed() const {
        std::vector<int> ids;
        for (const auto& card : presenter->Cards()) ids.push_back(card->CardId);
        return ids;
    }

    Transform* cardRoot = nullptr;
    GameObject* window = nullptr;
    Button* closeButton = nullptr;
    ReadCardListView* view = nullptr;
    std::shared_ptr<ReadCardListModel> model = std::make_shared<ReadCardListModel>();
    std::shared_ptr<ReadCellFactory> factory = std::make_shared<ReadCellFactory>();
    std::shared_ptr<SortOrderModel> sortOrder = std::make_shared<SortOrderModel>();
    std::shared_ptr<ToggleModel> toggle = std::make_shared<ToggleModel>();
    std::unique_ptr<ReadCardListPresenter> presenter;
};

TEST_F(ReadCardListPresenterTest, TheDeckOpensInCardOrderAndTheSortButtonReversesIt) {
    // Level first, then id; the rare card 160 sorts among the plain ones, 170 after all of them.
    SetDeck({170, 4, 3, 160, 1, 2});
    Open();
    // Level 1 gives 2 and 160, level 2 gives 1 and 3, level 3 gives 4. Card 170 is level 1 as well
    // but still comes last.
    const std::vector<int> ascending{2, 160, 1, 3, 4, 170};
    EXPECT_EQ(Listed(), ascending);
    EXPECT_EQ(Shown(), ascending);
    EXPECT_FALSE(window->ActiveSelf());  // the window comes a frame later
    Frames(1);
    EXPECT_TRUE(window->ActiveSelf());

    // No frame passes before the checks, so the same cells are moved and not made anew.
    sortOrder->Toggle();
    const std::vector<int> descending(ascending.rbegin(), ascending.rend());
    EXPECT_EQ(Listed(), descending);
    EXPECT_EQ(Shown(), descending);
}

TEST_F(ReadCardListPresenterTest, TiesKeepTheirPlaceAndEqualCardsStayTogether) {
    // Both ids are level 2, so the id decides between them, and each copy in the deck gets a cell
    // of its own.
    SetDeck({3, 1, 3, 1});
    Open();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 3, 3}));
    sortOrder->Toggle();
    EXPECT_EQ(Shown(), (std::vector<int>{3, 3, 1, 1}));
}

TEST_F(ReadCardListPresenterTest, TheBattleStandsStillWhileTheListIsOpen) {
    // A base speed other than 1 makes the difference visible: the scale is 1 while the list is
    // open and returns to 2 after it hides.
    GameTimeScale::SetBaseSpeed(2.0f);
    SetDeck({1, 2});
    Open();
    EXPECT_EQ(GameClocks::CombatClock().PauseCount(), 1);
    EXPECT_EQ(GameClocks::CardClock().PauseCount(), 1);
    Frames(1);
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    model->Visibility.SetValue(ReadCardListVisibility::Hide);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    // The pauses end together with the hiding, but the time scale and the removal of the cells are
    // checked a frame later.
    EXPECT_EQ(GameClocks::CombatClock().PauseCount(), 0);
    EXPECT_EQ(GameClocks::CardClock().PauseCount(), 0);
    Frames(1);
    EXPECT_EQ(Time::TimeScale(), 2.0f);
    EXPECT_EQ(cardRoot->ChildCount(), 0);
    EXPECT_TRUE(presenter->Cards().empty());
}

TEST_F(ReadCardListPresenterTest, ReopeningRebuildsTheFacesWithTheSortAndSwitchCarriedOver) {
    SetDeck({1, 2, 4});
    // Sort and switch are set while no cell exists, so the cells made by Open have to take up the
    // current values.
    sortOrder->Toggle();
    toggle->SetOn(true);
    Open();
    for (const auto& card : presenter->Cards()) EXPECT_TRUE(card->IsDetailButtonVisible.Value());
    toggle->SetOn(false);
    for (const auto& card : presenter->Cards()) EXPECT_FALSE(card->IsDetailButtonVisible.Value());

    model->Visibility.SetValue(ReadCardListVisibility::Hide);
    Frames(1);
    SetDeck({1, 2, 4, 3});
    Open();
    // Three cells from the first opening and four from the second make seven, so none was reused.
    EXPECT_EQ(factory->made, 7);
    // Ascending order is 2, 1, 3, 4. The sort toggled before the first opening still holds, so the
    // list shows the reverse.
    EXPECT_EQ(Shown(), (std::vector<int>{4, 3, 1, 2}));
}

TEST_F(ReadCardListPresenterTest, AnUnknownCardInTheSavedDeckIsLeftOutWithAnError) {
    SetDeck({1, 999, 2});
    Open();
    // Card 999 has no row and is dropped without stopping the rest. Card 2 is level 1 and card 1
    // is level 2, hence the order.
    EXPECT_EQ(Shown(), (std::vector<int>{2, 1}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "999"));
}

TEST_F(ReadCardListPresenterTest, TheCloseButtonHidesTheList) {
    SetDeck({1});
    Open();
    closeButton->OnClick().Invoke();
    EXPECT_EQ(model->Visibility.Value(), ReadCardListVisibility::Hide);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());

    // A scope torn down while the list is open gives the battle back.
    Open();
    // Nothing hides the list first, so ending the presenter must itself release the pause that the
    // second opening took.
    presenter.reset();
    EXPECT_EQ(GameClocks::CombatClock().PauseCount(), 0);
}

}  // namespace
