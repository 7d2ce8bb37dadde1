#pragma once

// The card book, its HUD button and the card detail popup from their templates in the battle scene, on the
// shipped data and texts. The scene's root scope holds their models, as the battle scene will.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerInput.h"
#include "framework/core/PrefsStore.h"
#include "game/app/CardBookSaveData.h"
#include "game/app/SaveData.h"
#include "game/battle/MainCanvas.h"
#include "game/cards/CardBookAssets.h"
#include "game/cards/CardBookButtonView.h"
#include "game/cards/CardBookCardModel.h"
#include "game/cards/CardBookCardView.h"
#include "game/cards/CardBookLifetimeScope.h"
#include "game/cards/CardBookModel.h"
#include "game/cards/CardBookPresenter.h"
#include "game/cards/CardBookTabModel.h"
#include "game/cards/CardBookTabView.h"
#include "game/cards/CardBookView.h"
#include "game/cards/CardDetailModel.h"
#include "game/cards/CardDetailView.h"
#include "game/cards/CardView.h"
#include "game/combat/CardTokenModel.h"
#include "game/master/CardData.h"
#include "game/services/PopupPanelBuilder.h"
#include "support/BattleBench.h"

namespace Testing {

class CardBookBench : public BattleBench {
protected:
    // One card's book state.
    struct BookCard {
        int id = 0;
        int rank = 0;
        int exp = 0;
        bool owned = true;
    };

    static std::filesystem::path Shipped() {
        const char* dir = std::getenv("VESSIN_ASSETS");
        return dir ? std::filesystem::path(dir) : std::filesystem::path(__FILE__).parent_path() / "../../../assets";
    }

    // Boots the battle scene with the book, the detail and the HUD button, lowers the input mask as the battle's
    // arrival does, and waits for every tab and cell (and the cells' faces). Without `arrive` it returns in the
    // scene's first frame, while the book is still being made.
    void StartBook(BattleStart start = {}, bool arrive = true) {
        Engine::Screen::SetResolution(540, 960);
        std::filesystem::copy(Shipped() / "text", assets.Path() / "text", std::filesystem::copy_options::recursive);
        Engine::Localization::Current().SetAssetsRoot(assets.Path());
        CardBookAssets::Register(Catalog());
        start.data = BattleData::Shipped;
        start.mainCanvas = true;
        start.objects.push_back([](Engine::Scene& scene) {
            for (const char* key : {CardBookAssets::CardBookKey, CardBookAssets::CardDetailKey})
                Engine::AssetSystem::Current().InstantiateAsync(key).WaitForCompletion();
            for (Engine::GameObject* root : scene.GetRootGameObjects())
                if (MainCanvas* canvas = root->GetComponentInChildren<MainCanvas>(true))
                    CardBookAssets::AttachHudButton(*canvas);
        });
        Start(start);
        ASSERT_FALSE(HasFatalFailure());
        const auto scopes = Live<CardBookLifetimeScope>();
        ASSERT_EQ(scopes.size(), 1u);
        ASSERT_TRUE(scopes.front()->IsBuilt()) << Errors();
        presenter = scopes.front()->Resolver()->Resolve<CardBookPresenter>();
        ASSERT_NE(presenter, nullptr) << Errors();
        book = Live<CardBookView>().front();
        detailView = Live<CardDetailView>().front();
        model = Resolve<CardBookModel>();
        tokens = Resolve<CardTokenModel>();
        detail = Resolve<CardDetailModel>();
        if (!arrive) return;
        Arrive();
        ASSERT_FALSE(HasFatalFailure());
        WaitForCells();
    }

    void WaitForCells() {
        const size_t cells = static_cast<size_t>(CardData::MaxCardsPerCategory());
        ASSERT_TRUE(StepUntil([&] {
            if (presenter->CardModels().size() < cells) return false;
            for (size_t i = 0; i < cells; ++i)
                if (!Face(static_cast<int>(i))) return false;
            return true;
        })) << Errors();
    }

    // Writes the cards into the saved book in memory, as battles and enhancements leave it.
    void SetCards(const std::vector<BookCard>& cards) {
        std::shared_ptr<CardBookSaveData> saved = SaveService().GetCardBookSaveData();
        for (const BookCard& card : cards) {
            std::shared_ptr<CardBookEntry> entry = saved->GetEntry(card.id);
            ASSERT_NE(entry, nullptr) << "no book entry for card " << card.id;
            entry->IsOwned = card.owned;
            entry->Rank.SetValue(card.rank);
            entry->Exp = card.exp;
            saved->StoreEntry(*entry);
        }
    }

    // Shown, and past its pop-in: its buttons take presses.
    void Open() {
        model->Show();
        ASSERT_TRUE(StepUntil([&] { return book->GetGameObject()->ActiveInHierarchy(); })) << Errors();
        Step(kPopInFrames);
    }
    static constexpr int kPopInFrames = static_cast<int>(PopupScaleIn::kSeconds * 60.0f) + 2;

    CardBookCardView* Cell(int index) const {
        Engine::Transform* root = book->CardRoot();
        if (index < 0 || index >= root->ChildCount()) return nullptr;
        return root->GetChild(index)->GetGameObject()->GetComponent<CardBookCardView>();
    }
    CardView* Face(int index) const {
        CardBookCardView* cell = Cell(index);
        return cell ? cell->CardRootTransform()->GetGameObject()->GetComponentInChildren<CardView>(true) : nullptr;
    }
    // The card ids of the cells that show, in grid order.
    std::vector<int> ShownIds() const {
        std::vector<int> ids;
        const auto& cells = presenter->CardModels();
        for (size_t i = 0; i < cells.size(); ++i)
            if (Cell(static_cast<int>(i))->GetGameObject()->ActiveSelf()) ids.push_back(cells[i]->GetCardId());
        return ids;
    }
    bool FaceUp(int index) const {
        const float y = Cell(index)->CardRootTransform()->EulerAngles().y;
        return std::abs(y) < 1.0f || std::abs(y - 360.0f) < 1.0f;
    }
    int CellOf(int cardId) const {
        const auto& cells = presenter->CardModels();
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i]->GetCardId() == cardId) return static_cast<int>(i);
        return -1;
    }

    ButtonView* BuyButton() const { return book->BuyButtonView(); }
    static bool Masked(ButtonView* button) { return button->DisableMask()->GetGameObject()->ActiveSelf(); }
    static bool InputMaskShown() {
        Engine::GameObject* mask = Engine::GameObject::Find("ProcessingMask");
        return mask && mask->ActiveInHierarchy();
    }
    // A finger on the centre of a widget of an overlay canvas (its world point is its screen point).
    void Tap(const Engine::Component* target) {
        const auto corners = target->GetRectTransform()->GetWorldCorners();
        const Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        Engine::PointerInput::Inject(Engine::PointerAction::Down, 0, centre.XY());
        Engine::PointerInput::Inject(Engine::PointerAction::Up, 0, centre.XY());
        Step(2);
    }
    static std::string StoredDocument() {
        return BrelFramework::Fw::PrefsStore::GetString(SaveData::SaveDataKey).value_or(std::string());
    }
    std::shared_ptr<CardBookEntry> Entry(int cardId) { return SaveService().GetCardBookSaveData()->GetEntry(cardId); }

    std::shared_ptr<CardBookPresenter> presenter;
    std::shared_ptr<CardBookModel> model;
    std::shared_ptr<CardTokenModel> tokens;
    std::shared_ptr<CardDetailModel> detail;
    CardBookView* book = nullptr;
    CardDetailView* detailView = nullptr;
};

}  // namespace Testing
