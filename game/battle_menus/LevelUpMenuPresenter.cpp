/*
 * Drives the growth shop from the menu model's state. A showing state makes the rows on first use
 * and then opens the view, while Hide closes the view and saves. A tapped row opens the buy popup;
 * a purchase comes back through the buy model, becomes a level request on the growth model, and
 * returns here to be applied from the master tables. Changes of the growth values or the money
 * then refresh the rows.
 */
#include "game/battle_menus/LevelUpMenuPresenter.h"

#include <exception>
#include <string>

#include "engine/async/OperationCanceledException.h"
#include "engine/core/Log.h"
#include "engine/reactive/AddTo.h"
#include "game/app/ApplicationManager.h"
#include "game/app/CommonSaveData.h"
#include "game/app/PlayerSaveData.h"
#include "game/app/SaveDataService.h"
#include "game/battle_menus/IMoneyBox.h"
#include "game/battle_menus/LevelUpMenuBuyModel.h"
#include "game/battle_menus/LevelUpMenuItemInitParam.h"
#include "game/battle_menus/LevelUpMenuItemModel.h"
#include "game/battle_menus/LevelUpMenuItemView.h"
#include "game/battle_menus/LevelUpMenuModel.h"
#include "game/battle_menus/PlayerGrowthModel.h"
#include "game/master/MasterManager.h"

namespace {

// Fetched anew at each use; null while there is no application manager.
const MasterManager* Masters() {
    const ApplicationManager* app = ApplicationManager::Instance();
    return app ? app->MasterManager() : nullptr;
}

}  // namespace

LevelUpMenuPresenter::LevelUpMenuPresenter(Engine::Ref<LevelUpMenuView> view, std::shared_ptr<LevelUpMenuModel> model,
                                           std::shared_ptr<ILevelUpMenuItemFactory> itemFactory,
                                           std::shared_ptr<LevelUpMenuBuyModel> buyModel,
                                           std::shared_ptr<PlayerGrowthModel> growth, std::shared_ptr<IMoneyBox> money,
                                           std::shared_ptr<SaveDataService> saveDataService)
    : _view(std::move(view)),
      _model(std::move(model)),
      _itemFactory(std::move(itemFactory)),
      _buyModel(std::move(buyModel)),
      _growth(std::move(growth)),
      _money(std::move(money)),
      _saveDataService(std::move(saveDataService)) {
    LevelUpMenuView* v = _view.Get();
    // With one of these absent nothing is subscribed, so the handlers below use them without
    // checking again.
    if (!v || !_model || !_buyModel || !_growth || !_money) return;
    // Skips the value a subscription starts with; otherwise the initial Hide would run Close and
    // save before the menu was ever open.
    Engine::AddTo(_model->State.Skip(1).Subscribe([this](const LevelUpMenuState& s) { OnStateChanged(s); }), v);
    Engine::AddTo(_buyModel->Bought().Subscribe([this](const GrowthKind& kind) { _growth->RequestLevelUp(kind); }), v);
    // Applied ahead of every subscriber of the request stream: the battle reads the new bonus HP there.
    _growth->SetLevelUpApplier([this](const GrowthLevelRequest& request) { ApplyGrowthLevel(request); });
    // Money decides the notice marks, so each change touches all rows. Before the rows exist this
    // does nothing, as RefreshRow stops at a null view.
    Engine::AddTo(_money->ValueProperty().Subscribe([this](const int&) { RefreshAllRows(); }), v);
}

GrowthRowInfo LevelUpMenuPresenter::GetGrowthRowInfo(GrowthKind kind) const {
    return GrowthRowInfo::Of(kind, *_growth, Masters());
}

// Looks up the row for the requested level in that kind's table and hands its ID and value to the
// growth model. A request for Deck level 3, for example, sets the deck level from the row found
// for 3, together with its DeckPower.
void LevelUpMenuPresenter::ApplyGrowthLevel(const GrowthLevelRequest& request) {
    const MasterManager* masters = Masters();
    if (!masters || !_growth) return;
    // A level without a row is not reachable from the menu: ignore it.
    switch (request.Kind) {
        case GrowthKind::Hp:
            if (const auto& table = masters->PlayerHpMaster())
                if (const auto* row = table->GetRow(request.Level, true)) _growth->SetHpLevel(row->ID, row->Hp);
            break;
        case GrowthKind::Deck:
            if (const auto& table = masters->BattleDeckMaster())
                if (const auto* row = table->GetRow(request.Level, true))
                    _growth->SetDeckLevel(row->ID, row->DeckPower);
            break;
        case GrowthKind::CarryOver:
            if (const auto& table = masters->PlayerCarryOverMaster())
                if (const auto* row = table->GetRow(request.Level, true))
                    _growth->SetCarryOverLevel(row->ID, row->Count);
            break;
    }
}

void LevelUpMenuPresenter::OnStateChanged(LevelUpMenuState state) {
    switch (state) {
        case LevelUpMenuState::ShowMenu:
            ShowAsync(LevelUpMenuDisplayType::Menu, _cts.Token()).Forget();
            break;
        case LevelUpMenuState::ShowMenuAndStartButton:
            ShowAsync(LevelUpMenuDisplayType::MenuAndStartButton, _cts.Token()).Forget();
            break;
        case LevelUpMenuState::ShowStartButtonOnly:
            ShowAsync(LevelUpMenuDisplayType::StartButtonOnly, _cts.Token()).Forget();
            break;
        case LevelUpMenuState::Hide:
            Close();
            break;
    }
}

Engine::Task<void> LevelUpMenuPresenter::ShowAsync(LevelUpMenuDisplayType type, Engine::CancellationToken ct) {
    // Rows are made once, at the first showing. A showing that arrives while they are being made
    // skips this block, so no second set appears.
    if (!_rowsCreated && !_creatingRows) {
        _creatingRows = true;
        std::string failure;
        try {
            Engine::Task<void> create = CreateRowsAsync(ct);
            co_await create;
        } catch (const Engine::OperationCanceledException&) {
            // Cancelling leaves _rowsCreated false, unlike a failure, which counts as done and is
            // not tried again.
            _creatingRows = false;
            throw;
        } catch (const std::exception& e) {
            failure = e.what();
        }
        _creatingRows = false;
        _rowsCreated = true;
        // Without its rows the menu still opens: its start button is the only way into a run.
        if (!failure.empty())
            Engine::Log::Error("The level-up menu could not make its rows (" + failure + "); it opens without them");
        // The view is looked up again because it may have gone during the wait.
        LevelUpMenuView* v = _view.Get();
        if (!v || ct.IsCancellationRequested()) co_return;
        // Subscribed only now that the rows exist: the current value arrives at once and gives the
        // row its first text, and later values keep it up to date.
        Engine::AddTo(_growth->BonusHpProperty().Subscribe([this](const int&) { RefreshRow(GrowthKind::Hp); }), v);
        Engine::AddTo(_growth->DeckPowerProperty().Subscribe([this](const float&) { RefreshRow(GrowthKind::Deck); }),
                      v);
        Engine::AddTo(
            _growth->CarryOverCountProperty().Subscribe([this](const int&) { RefreshRow(GrowthKind::CarryOver); }), v);
    }
    // Closed while the rows were made: stay closed.
    if (!_model->IsShown()) co_return;
    if (LevelUpMenuView* v = _view.Get())
        v->Show([model = _model] { model->State.SetValue(LevelUpMenuState::Hide); }, type);
}

// Makes the rows one after another, so they are added under the item root in the order of kRows. A
// row that could not be made stays a null pair and the others still follow.
Engine::Task<void> LevelUpMenuPresenter::CreateRowsAsync(Engine::CancellationToken ct) {
    for (size_t i = 0; i < kRows.size(); ++i) {
        LevelUpMenuView* v = _view.Get();
        if (!v || !_itemFactory) co_return;
        const RowEntry& entry = kRows[i];
        // The position in kRows serves as the row's id: a tap on the third row sends 2, and
        // OnRowTapped reads kRows[2], the carry-over entry.
        const LevelUpMenuItemInitParam param(static_cast<int>(i), v->ItemRoot(), UiTextTable::GetText(entry.nameKey),
                                             entry.iconLabel);
        Engine::Task<LevelUpMenuItem> create = _itemFactory->CreateAsync(param, ct);
        LevelUpMenuItem item = co_await create;
        // Stored by position but read by kind in RefreshRow, so kRows has to list the kinds in the
        // order of their numbers.
        _rows[i] = item;
        if (item.first && item.second)
            Engine::AddTo(item.first->Clicked().Subscribe([this](const int& id) { OnRowTapped(id); }), item.second);
    }
}

void LevelUpMenuPresenter::RefreshRow(GrowthKind kind) {
    const auto index = static_cast<size_t>(kind);
    if (index >= _rows.size()) return;
    LevelUpMenuItemView* row = _rows[index].second;
    // Null before the first showing and for a row that could not be made.
    if (!row) return;
    const GrowthRowInfo info = GetGrowthRowInfo(kind);
    // A negative price means there is no further level: -1 disables the button, while 0 still
    // leaves it enabled.
    row->SetStatusText(info.Current, info.Price < 0);
    row->SetNoticeIconVisible(GrowthRowInfo::IsAffordable(info.Price, _money->GetValue()));
}

void LevelUpMenuPresenter::RefreshAllRows() {
    for (const RowEntry& entry : kRows) RefreshRow(entry.kind);
}

void LevelUpMenuPresenter::OnRowTapped(int id) {
    if (id < 0 || id >= static_cast<int>(kRows.size())) return;
    const RowEntry& entry = kRows[static_cast<size_t>(id)];
    // Worked out at the tap, so the popup offers the current level and price.
    const GrowthRowInfo info = GetGrowthRowInfo(entry.kind);
    // The row's button is disabled at the top of its ladder; a tap that still arrives offers nothing.
    if (info.Price < 0) return;
    _buyModel->Show(entry.kind, info.Level, UiTextTable::GetText(entry.nameKey),
                    UiTextTable::GetText(entry.explanationKey), entry.iconLabel, info.Current, info.Next, info.Price);
}

void LevelUpMenuPresenter::Close() {
    if (LevelUpMenuView* v = _view.Get()) v->SetVisible(false);
    // Saved once per closing, after any number of purchases, and also when nothing was bought.
    if (_saveDataService) SaveLevelsAndMoney(*_saveDataService, *_growth, _money->GetValue());
}

// Static and given all it needs, so it can be called without a presenter. Player and common data
// are each skipped when absent, and the save itself runs either way.
void LevelUpMenuPresenter::SaveLevelsAndMoney(SaveDataService& saves, const PlayerGrowthModel& growth, int money) {
    if (const auto player = saves.GetPlayerSaveData()) {
        player->SetHpLevel(growth.HpLevel());
        player->SetDeckLevel(growth.DeckLevel());
        player->SetCarryOverLevel(growth.CarryOverLevel());
    }
    if (const auto common = saves.GetCommonSaveData()) common->SetOwnMoney(money);
    saves.SaveSaveData();
}

void LevelUpMenuPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Stops a row creation that is still waiting.
    _cts.Cancel();
    _cts.Dispose();
    _disposables.Dispose();
    // The applier captures this presenter, while the growth model belongs to the battle scene's
    // scope and can outlive it.
    if (_growth) _growth->SetLevelUpApplier(nullptr);
    if (_model) _model->Dispose();
}
