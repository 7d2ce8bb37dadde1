#pragma once

#include <climits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Disposable.h"
#include "game/app/CardBookEntry.h"
#include "game/cards/CardBookModel.h"
#include "game/master/CardData.h"

class CardBookCardModel;
class CardBookCardViewFactory;
class CardBookSaveData;
class CardBookTabModel;
class CardBookTabViewFactory;
class CardBookView;
class CardTokenModel;
class SaveDataService;

// The card book: one tab per category, one cell per card of the selected category (front when owned, back when
// not), and a random enhancement of an owned card of the tab below the top rank, bought with card tokens. It
// applies the cards the battle reports as obtained to the saved book, and raises the book's notice while an
// enhancement can be bought anywhere in the book.
class CardBookPresenter : public Engine::IInitializable, public Engine::IDisposable {
public:
    static constexpr int kTopRank = CardDefs::MaxRank;
    static constexpr const char* kTabIconFormat = "Icon/Category{}";
    static constexpr double kScrollWaitSeconds = 0.5;
    static constexpr double kExpWaitSeconds = 0.3;
    static constexpr double kRankUpWaitSeconds = 0.2;
    // The price when the settings have no row: nothing can be bought.
    static constexpr int kNoPrice = INT_MAX;
    using EntryPtr = std::shared_ptr<CardBookEntry>;

    using Dependencies = Engine::Deps<Engine::Ref<CardBookView>, CardBookModel, CardBookTabViewFactory,
                                      CardBookCardViewFactory, SaveDataService, CardTokenModel>;
    CardBookPresenter(Engine::Ref<CardBookView> view, std::shared_ptr<CardBookModel> model,
                      std::shared_ptr<CardBookTabViewFactory> tabFactory,
                      std::shared_ptr<CardBookCardViewFactory> cardFactory, std::shared_ptr<SaveDataService> saveData,
                      std::shared_ptr<CardTokenModel> cardToken);
    ~CardBookPresenter() override { Dispose(); }
    CardBookPresenter(const CardBookPresenter&) = delete;
    CardBookPresenter& operator=(const CardBookPresenter&) = delete;

    // After construction: with the templates already loaded (a reloaded scene) the tabs are made at once, and
    // their scopes must not be made while this singleton is still being built.
    void Initialize() override;
    void Dispose() override;

    void SelectTab(int index);
    bool IsInitialized() const { return _isInitialized; }
    // Buys one enhancement: one experience point for a random candidate of the tab.
    Engine::Task<void> EnhanceRandomCardAsync();

    int EnhancePrice() const { return _enhancePrice; }
    const std::vector<std::shared_ptr<CardBookTabModel>>& TabModels() const { return _tabModels; }
    const std::vector<std::shared_ptr<CardBookCardModel>>& CardModels() const { return _cardModels; }
    // None before the first tab selection.
    const std::optional<std::vector<EntryPtr>>& EnhanceCandidates() const { return _enhanceCandidates; }

private:
    Engine::Task<void> InitializeAsync();
    Engine::Task<void> CreateTabsAsync();
    Engine::Task<void> CreateCardCellsAsync();
    Engine::Task<void> ShowWhenInitializedAsync();
    void OnVisibilityChanged(CardBookVisibility visibility);
    void OnShow();
    void OnCloseClicked();
    void OnBuyClicked();
    void ApplyCategory(int category);
    void RebuildEnhanceCandidates();
    void OnCardTokenChanged(int count);
    void RefreshEnhanceButton();
    void OnCardOwned(int cardId);
    void OnCardsOwned(const std::vector<int>& cardIds);
    std::shared_ptr<CardBookSaveData> Book() const;
    int FindCell(int cardId) const;

    Engine::Ref<CardBookView> _view;
    std::shared_ptr<CardBookModel> _model;
    std::shared_ptr<CardBookTabViewFactory> _tabFactory;
    std::shared_ptr<CardBookCardViewFactory> _cardFactory;
    std::shared_ptr<SaveDataService> _saveData;
    std::shared_ptr<CardTokenModel> _cardToken;
    Engine::CompositeDisposable _subscriptions;
    Engine::CancellationTokenSource _cts;
    int _enhancePrice = kNoPrice;
    bool _hasEnoughTokens = false;
    bool _isInitialized = false;
    // Both lists exist from the start, so a show request that comes before the tabs and cells does no harm.
    std::vector<std::shared_ptr<CardBookTabModel>> _tabModels;
    std::vector<std::shared_ptr<CardBookCardModel>> _cardModels;
    std::optional<std::vector<CardData::Ptr>> _categoryCards;
    std::vector<EntryPtr> _categoryEntries;
    std::optional<std::vector<EntryPtr>> _enhanceCandidates;
    bool _disposed = false;
};
