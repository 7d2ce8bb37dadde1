/*
 * Opens the deck list from its real template inside a running battle scene and checks what the
 * player would see. OpenWithDeck starts the bench with a saved deck, shows the list through its
 * model and steps until the faces are complete. Shown then works out the card ids from the
 * pictures and levels on screen, so the checks don't rely on the model's own order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/CardListAssets.h"
#include "game/cards/CardView.h"
#include "game/cards/ReadCardListModel.h"
#include "game/cards/ReadCardListView.h"
#include "game/cards/SortButtonView.h"
#include "game/master/CardData.h"
#include "game/services/UiBuildUtil.h"
#include "game/services/UiTextTable.h"
#include "support/BattleBench.h"

namespace {

// The deck list from its template, in the battle scene, over the saved deck.
class ReadCardListBenchTest : public Testing::BattleBench {
protected:
    // A failed wait ends only this helper, not the test that called it. The wait counts recognised
    // faces, so a deck may only hold cards from kDeck.
    void OpenWithDeck(const std::vector<int>& deck) {
        Testing::BattleStart start;
        start.data = Testing::BattleData::Shipped;
        start.saveData = Deck(deck);
        start.mainCanvas = true;
        start.objects.push_back([](Engine::Scene&) {
            // Waiting here puts the list into the scene before this callback returns.
            Engine::AssetSystem::Current().InstantiateAsync(CardListAssets::ReadCardListKey).WaitForCompletion();
        });
        Start(start);
        StartLane();
        Step(2);
        Resolve<ReadCardListModel>()->Show();
        ASSERT_TRUE(StepUntil([&] { return Shown().size() == deck.size(); })) << Errors();
    }

    ReadCardListView* List() {
        const auto found = Live<ReadCardListView>();
        return found.empty() ? nullptr : found.front();
    }

    // The cards the faces show, in the grid's order: each face is matched by its level and picture.
    std::vector<int> Shown() {
        std::vector<int> ids;
        ReadCardListView* list = List();
        if (!list || !list->CardRoot()) return ids;
        Engine::Transform* root = list->CardRoot();
        for (int i = 0; i < root->ChildCount(); ++i) {
            const CardView* face = root->GetChild(i)->GetGameObject()->GetComponentInChildren<CardView>(true);
            if (!face) continue;
            const Engine::Image* content = face->GetImage(CardImageSlot::Content);
            const Engine::Text* level = face->GetText(CardTextSlot::LevelValue);
            // A face without its picture yet is skipped, which keeps the count short and the wait
            // in OpenWithDeck going.
            if (!content || !content->GetSprite() || !level) continue;
            // Level and picture are both needed: sword 2 and axe 6 share level 2, while sword 2
            // and sword 3 differ in level.
            for (int id : kDeck) {
                const CardData::Ptr card = CardData::GetById(id);
                if (card && std::to_string(card->Level) == level->GetText() &&
                    UiBuildUtil::LoadSprite(card->AssetLabel) == content->GetSprite())
                    ids.push_back(id);
            }
        }
        return ids;
    }

    // Sword 2 and 3, axe 5 and 6, bomb 9: levels 2, 3, 1, 2, 1.
    static constexpr int kDeck[] = {6, 3, 9, 2, 5};
};

TEST_F(ReadCardListBenchTest, TheSavedDeckShowsOneFacePerCardByLevelAndIdAndTheSortButtonReversesIt) {
    OpenWithDeck({std::begin(kDeck), std::end(kDeck)});
    // Level 1 gives 5 and 9, level 2 gives 2 and 6, level 3 gives 3.
    const std::vector<int> ascending{5, 9, 2, 6, 3};
    EXPECT_EQ(Shown(), ascending);
    // Shown leaves out faces it can't match, so the plain count catches a surplus one.
    EXPECT_EQ(List()->CardRoot()->GetGameObject()->GetComponentsInChildren<CardView>(true).size(), ascending.size());

    Step(3);  // the window, and its sort button with it, comes after the faces

    // The window's header and its button read the deck list's own words.
    const Engine::Text* header = List()->WindowObject()->GetComponentInChildren<Engine::Text>(true);
    const Engine::Text* caption = List()->CloseButton()->GetGameObject()->GetComponentInChildren<Engine::Text>(true);
    ASSERT_TRUE(header && caption);
    EXPECT_EQ(header->GetText(), UiTextTable::GetText(UiTextKey::CardList));
    EXPECT_EQ(caption->GetText(), UiTextTable::GetText(UiTextKey::Close));
    const auto sort = Live<SortButtonView>();
    ASSERT_EQ(sort.size(), 1u);
    sort.front()->GetButton()->Press();
    Step(1);
    EXPECT_EQ(Shown(), std::vector<int>(ascending.rbegin(), ascending.rend()));
}

}  // namespace
