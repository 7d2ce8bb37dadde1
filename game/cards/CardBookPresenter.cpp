/*
 * Runs the card book: it makes the tabs and then the cells, points the cells at the chosen
 * category, and spends card tokens on raising a random owned card. Selecting a tab re-reads the
 * category's cards and save entries, from which the enhancement candidates are rebuilt; the buy
 * button depends on those and on the token count. The HUD notice looks at the whole book instead
 * of one category. The work is spread over coroutines that share one cancellation source, so each
 * checks its token after waiting before it uses the presenter again.
 */
#include "game/cards/CardBookPresenter.h"

#include <fmt/format.h>

#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "engine/reactive/AddTo.h"
#include "engine/ui/UiEventStream.h"
#include "game/app/ApplicationManager.h"
#include "game/app/CardBookSaveData.h"
#include "game/app/CommonSaveData.h"
#include "game/app/SaveDataService.h"
#include "game/cards/CardBookCardInitParam.h"
#include "game/cards/CardBookCardModel.h"
#include "game/cards/CardBookCardViewFactory.h"
#include "game/cards/CardBookTabInitParam.h"
#include "game/cards/CardBookTabModel.h"
#include "game/cards/CardBookTabViewFactory.h"
#include "game/cards/CardBookView.h"
#include "game/combat/CardTokenModel.h"
#include "game/master/MasterManager.h"
#include "game/services/CollectionUtil.h"
#include "game/services/EventLogManager.h"

namespace {

// Null when there is no application instance; callers then go on as with no master data.
const MasterManager* BookMasters() {
    const ApplicationManager* app = ApplicationManager::Instance();
    return app ? app->MasterManager() : nullptr;
}

// Holds the input mask up for as long as it lives: an enhancement that ends early or fails lowers it too. One
// cancelled by the book's end leaves it: the book ends with its scene, and the scene change holds the mask itself
// until the next scene has arrived.
class ProcessingMaskScope {
public:
    explicit ProcessingMaskScope(Engine::CancellationToken ct) : _ct(std::move(ct)) { Set(true); }
    ~ProcessingMaskScope() {
        if (!_ct.IsCancellationRequested()) Set(false);
    }
    ProcessingMaskScope(const ProcessingMaskScope&) = delete;
    ProcessingMaskScope& operator=(const ProcessingMaskScope&) = delete;

private:
    static void Set(bool shown) {
        if (ApplicationManager* app = ApplicationManager::Instance()) app->SetProcessingMask(shown);
    }

    // A copy of its own, since the destructor may run after the presenter has disposed its source.
    Engine::CancellationToken _ct;
};

// Used for both the category's candidates and the notice, so the two agree on what can be
// enhanced.
bool IsCandidate(const std::shared_ptr<CardBookEntry>& entry) {
    return entry && entry->IsOwned && entry->Rank.Value() < CardBookPresenter::kTopRank;
}

}  // namespace

CardBookPresenter::CardBookPresenter(Engine::Ref<CardBookView> view, std::shared_ptr<CardBookModel> model,
                                     std::shared_ptr<CardBookTabViewFactory> tabFactory,
                                     std::shared_ptr<CardBookCardViewFactory> cardFactory,
                                     std::shared_ptr<SaveDataService> saveData,
                                     std::shared_ptr<CardTokenModel> cardToken)
    : _view(std::move(view)),
      _model(std::move(model)),
      _tabFactory(std::move(tabFactory)),
      _cardFactory(std::move(cardFactory)),
      _saveData(std::move(saveData)),
      _cardToken(std::move(cardToken)) {
    CardBookView* v = _view.Get();
    if (!v || !_model || !_tabFactory || !_cardFactory || !_cardToken) {
        Engine::Log::Error("The card book is missing its view, its model, a factory or the card tokens");
        return;
    }
    // Skip(1) drops the value delivered on subscribing, so only real changes open or close the
    // book.
    Engine::AddTo(_model->Visibility.Skip(1).Subscribe(
                      [this](const CardBookVisibility& visibility) { OnVisibilityChanged(visibility); }),
                  v);
    Engine::AddTo(_model->CardOwned.Subscribe([this](const int& cardId) { OnCardOwned(cardId); }), v);
    Engine::AddTo(_model->CardsOwned.Subscribe([this](const std::vector<int>& ids) { OnCardsOwned(ids); }), v);
    Engine::AddTo(Engine::UiEventStream<Engine::Unit>(v, &CardBookView::OnCloseButtonClicked)
                      .Subscribe([this](const Engine::Unit&) { OnCloseClicked(); }),
                  v);
    Engine::AddTo(Engine::UiEventStream<Engine::Unit>(v, &CardBookView::OnBuyButtonClicked)
                      .Subscribe([this](const Engine::Unit&) { OnBuyClicked(); }),
                  v);
    // The price is read before the token subscription below, because OnCardTokenChanged compares
    // the count with it.
    const MasterManager* masters = BookMasters();
    const auto& settings = masters ? masters->CardBookSettingsMaster() : nullptr;
    if (const CardBookSettingsMasterRow* row = settings ? settings->GetRowAt(0) : nullptr)
        _enhancePrice = row->EnhancePrice;
    else
        Engine::Log::Error("The card book has no enhancement price: nothing can be bought");
    Engine::AddTo(_cardToken->Value().Subscribe([this](const int& count) { OnCardTokenChanged(count); }), v);
}

void CardBookPresenter::Initialize() {
    // The same conditions as in the constructor: a presenter that was not wired makes no tabs or
    // cells.
    if (_view.Get() && _model && _tabFactory && _cardFactory && _cardToken) InitializeAsync().Forget();
}

void CardBookPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _cts.Cancel();
    _cts.Dispose();
    // Ends the tab click handlers, which call back into this presenter and are not tied to the
    // view.
    _subscriptions.Dispose();
}

std::shared_ptr<CardBookSaveData> CardBookPresenter::Book() const {
    return _saveData ? _saveData->GetCardBookSaveData() : nullptr;
}

// ---- initialisation and showing

Engine::Task<void> CardBookPresenter::InitializeAsync() {
    // Tabs come first because the book may open as soon as they are there.
    Engine::Task<void> tabs = CreateTabsAsync();
    co_await tabs;
    Engine::Task<void> cells = CreateCardCellsAsync();
    co_await cells;
}

Engine::Task<void> CardBookPresenter::CreateTabsAsync() {
    const Engine::CancellationToken ct = _cts.Token();
    const MasterManager* masters = BookMasters();
    const auto& categories = masters ? masters->CardCategoryMaster() : nullptr;
    const int count = categories ? categories->Count() : 0;
    _tabModels.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Read again for each tab, as the view may have gone during the last wait.
        CardBookView* view = _view.Get();
        if (!view) co_return;
        // The tab index counts from 0 and the icon number from 1, so tab 0 asks for icon 1.
        Engine::Task<std::shared_ptr<CardBookTabModel>> create =
            _tabFactory->CreateAsync(CardBookTabInitParam{i, view->TabRoot(), fmt::format(kTabIconFormat, i + 1)}, ct);
        std::shared_ptr<CardBookTabModel> tab = co_await create;
        if (ct.IsCancellationRequested()) co_return;
        _subscriptions.Add(tab->Clicked.Subscribe([this](const int& index) { SelectTab(index); }));
        _tabModels.push_back(std::move(tab));
    }
    // Lets a waiting ShowWhenInitializedAsync go on while the cells are still being made.
    _isInitialized = true;
}

Engine::Task<void> CardBookPresenter::CreateCardCellsAsync() {
    const Engine::CancellationToken ct = _cts.Token();
    // Enough cells for the largest category, so changing tabs only re-points them and makes none.
    const int count = CardData::MaxCardsPerCategory();
    _cardModels.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        CardBookView* view = _view.Get();
        if (!view) co_return;
        Engine::Task<std::shared_ptr<CardBookCardModel>> create =
            _cardFactory->CreateAsync(CardBookCardInitParam{i, view->CardRoot(), {1.0f, 1.0f, 1.0f}}, ct);
        std::shared_ptr<CardBookCardModel> cell = co_await create;
        if (ct.IsCancellationRequested()) co_return;
        _cardModels.push_back(cell);
        // ApplyCategory reaches only the cells that exist when it runs. A cell made later takes
        // its card from the remembered category here, so cell 3 gets the fourth card.
        if (cell->GetCardId() < 0) {
            // Until a tab is selected every cell makes its face on the first card, out of sight.
            const bool inCategory = _categoryCards && static_cast<size_t>(i) < _categoryCards->size();
            cell->SetCardId(inCategory ? (*_categoryCards)[static_cast<size_t>(i)]->Id : 1);
        }
        // Waits a frame after cells 1, 3, 5 and so on, which spreads the work at two cells a
        // frame.
        if (i % 2 == 1) co_await Engine::Async::NextFrame(ct);
    }
    _isInitialized = true;
}

void CardBookPresenter::OnVisibilityChanged(CardBookVisibility visibility) {
    if (_disposed) return;
    // Hiding happens at once, while showing waits for the tabs.
    if (visibility == CardBookVisibility::Hide) {
        if (CardBookView* view = _view.Get()) view->Hide();
        return;
    }
    OnShow();
}

void CardBookPresenter::OnShow() {
    // Chosen before the wait, so cells still to be made already take their cards from the first
    // category.
    SelectTab(0);
    ShowWhenInitializedAsync().Forget();
}

Engine::Task<void> CardBookPresenter::ShowWhenInitializedAsync() {
    const Engine::CancellationToken ct = _cts.Token();
    auto initialized = Engine::Async::WaitUntil([this] { return _isInitialized; }, ct);
    co_await initialized;
    // A book closed again while it was being made stays closed.
    if (!_model->IsShown()) co_return;
    if (CardBookView* view = _view.Get()) view->Show();
    // SelectTab(0) may have run before there were any tabs to mark, so the first one is marked
    // here.
    if (!_tabModels.empty()) _tabModels.front()->SetSelected(true);
}

void CardBookPresenter::OnCloseClicked() {
    if (!_disposed) _model->Hide();
}

void CardBookPresenter::OnBuyClicked() {
    EnhanceRandomCardAsync().Forget();
}

// ---- tabs

void CardBookPresenter::SelectTab(int index) {
    if (_disposed) return;
    // Clears the others in the same pass, so at most one tab is marked.
    for (size_t p = 0; p < _tabModels.size(); ++p) _tabModels[p]->SetSelected(static_cast<int>(p) == index);
    if (CardBookView* view = _view.Get()) {
        view->SetScrollPositionTop();
        view->ShowCategoryTitle(index);
    }
    ApplyCategory(index);
}

void CardBookPresenter::ApplyCategory(int category) {
    const auto cardCategory = static_cast<CardCategory>(category);
    _categoryCards = CardData::GetByCategory(cardCategory);
    // Cells past the end of the category get -1 and hide: with 12 cells and 9 cards, cells 9 to 11
    // disappear.
    for (size_t p = 0; p < _cardModels.size(); ++p)
        _cardModels[p]->SetCardId(p < _categoryCards->size() ? (*_categoryCards)[p]->Id : -1);
    std::shared_ptr<CardBookSaveData> book = Book();
    if (book)
        _categoryEntries = book->GetCategoryEntries(cardCategory);
    else
        _categoryEntries.clear();
    // The candidates must be rebuilt before the button is refreshed, since the button reads them.
    RebuildEnhanceCandidates();
    RefreshEnhanceButton();
}

void CardBookPresenter::RebuildEnhanceCandidates() {
    std::vector<EntryPtr> candidates;
    for (const EntryPtr& entry : _categoryEntries)
        if (IsCandidate(entry)) candidates.push_back(entry);
    // Stored even when empty: an empty list turns the button off, while no list at all means no
    // category has been applied yet.
    _enhanceCandidates = std::move(candidates);
}

// ---- tokens and notice

void CardBookPresenter::OnCardTokenChanged(int count) {
    // Having exactly the price is enough: with a price of 10, 10 tokens qualify and 9 do not.
    _hasEnoughTokens = count >= _enhancePrice;
    RefreshEnhanceButton();
}

void CardBookPresenter::RefreshEnhanceButton() {
    // Until a category has been applied the button is left as it is, but the notice below is still
    // worked out, so the HUD badge does not depend on the book having been opened.
    if (_enhanceCandidates)
        if (CardBookView* view = _view.Get())
            view->SetEnhancementEnable(_hasEnoughTokens && !_enhanceCandidates->empty());
    // Goes through every entry of the book, so the notice can be on while the open category has
    // nothing to enhance.
    bool anyCandidate = false;
    if (std::shared_ptr<CardBookSaveData> book = Book())
        for (const EntryPtr& entry : book->CardList()) anyCandidate = anyCandidate || IsCandidate(entry);
    _model->SetNotice(_hasEnoughTokens && anyCandidate);
}

// ---- obtained cards

void CardBookPresenter::OnCardOwned(int cardId) {
    if (std::shared_ptr<CardBookSaveData> book = Book()) book->MarkOwned(cardId);
}

void CardBookPresenter::OnCardsOwned(const std::vector<int>& cardIds) {
    if (std::shared_ptr<CardBookSaveData> book = Book()) book->MarkOwnedList(cardIds);
}

// ---- enhancement

int CardBookPresenter::FindCell(int cardId) const {
    // Searches by the card now shown, so the answer holds only for the current category; -1 means
    // that no cell shows it.
    for (size_t p = 0; p < _cardModels.size(); ++p)
        if (_cardModels[p]->GetCardId() == cardId) return static_cast<int>(p);
    return -1;
}

Engine::Task<void> CardBookPresenter::EnhanceRandomCardAsync() {
    if (_disposed) co_return;
    const Engine::CancellationToken ct = _cts.Token();
    // It lives in the coroutine's frame, so the mask stays up through all the waits below and
    // every early return lowers it.
    ProcessingMaskScope mask(ct);
    if (!_enhanceCandidates || _enhanceCandidates->empty()) co_return;
    // The button's mask takes the taps while the tokens are short; a press that still comes buys nothing.
    if (_cardToken->GetValue() < _enhancePrice) co_return;
    // Shuffling and taking the front makes the random pick, from the open category only.
    CollectionUtil::Shuffle(*_enhanceCandidates);
    const int cardId = _enhanceCandidates->front()->CardId;
    // The cells come a few a frame after the tabs: a card whose cell is not made yet is not bought.
    const int cell = FindCell(cardId);
    if (cell < 0) {
        Engine::Log::Warning(fmt::format("The card book has no cell of card {} yet; nothing is bought", cardId));
        co_return;
    }
    // Paid before the effects play, and only after every check that could call the purchase off.
    _cardToken->Add(-_enhancePrice, true);
    RebuildEnhanceCandidates();
    if (CardBookView* view = _view.Get()) view->ScrollToItem(cell);
    // Gives the list time to bring the cell into view before its gauge moves.
    co_await Engine::Async::Delay(kScrollWaitSeconds, Engine::DelayType::Scaled, ct);
    // The index found before the wait still fits, because cells are only appended, and the shared
    // pointer keeps the model through the later waits.
    const std::shared_ptr<CardBookCardModel> target = _cardModels[static_cast<size_t>(cell)];
    // A purchase is worth one point: the model passes it to the cell's presenter, which adds it to
    // the face, and the gauge slides by 1000 counts.
    target->AddExp(1);
    co_await Engine::Async::Delay(kExpWaitSeconds, Engine::DelayType::Scaled, ct);
    // Asked only after the gauge has had time to slide, so the rank-up effect follows the gain.
    target->RequestRankUp();
    // A card that has just reached the top rank is no candidate any more.
    RebuildEnhanceCandidates();
    // The rank may have changed the last candidate, so the button and the HUD notice are worked
    // out again.
    RefreshEnhanceButton();
    co_await Engine::Async::Delay(kRankUpWaitSeconds, Engine::DelayType::Scaled, ct);
    if (_saveData) {
        // The token count is copied into the save data before saving; otherwise the count from
        // before the purchase would be written.
        if (std::shared_ptr<CommonSaveData> common = _saveData->GetCommonSaveData())
            common->SetOwnCardToken(_cardToken->GetValue());
        _saveData->SaveSaveData();
    }
    std::shared_ptr<CardBookSaveData> book = Book();
    // Looked up after the rank-up request, so the event carries the resulting rank and experience,
    // or zeros without an entry.
    const EntryPtr entry = book ? book->GetEntry(cardId) : nullptr;
    if (::EventLogManager* events = ApplicationManager::EventLogManager())
        events->LogCardRankUp(cardId, entry ? entry->Rank.Value() : 0, entry ? entry->Exp : 0);
}
