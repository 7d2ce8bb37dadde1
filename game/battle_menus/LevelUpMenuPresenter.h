#pragma once

#include <array>
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Disposable.h"
#include "game/battle_menus/GrowthRowInfo.h"
#include "game/battle_menus/ILevelUpMenuItemFactory.h"
#include "game/battle_menus/LevelUpMenuView.h"
#include "game/battle_shared/BattleConstants.h"
#include "game/services/UiTextTable.h"

class IMoneyBox;
class LevelUpMenuBuyModel;
class LevelUpMenuModel;
class MasterManager;
class PlayerGrowthModel;
class SaveDataService;
enum class LevelUpMenuState : int;
struct GrowthLevelRequest;

// The growth shop: shows the menu as the battle asks, fills its three rows, opens the buy popup for a tapped
// row, applies bought levels to the growth model and saves the levels and the money when the menu closes.
class LevelUpMenuPresenter : public Engine::IDisposable {
public:
    struct RowEntry {
        GrowthKind kind;
        const char* iconLabel;
        UiTextKey nameKey;
        UiTextKey explanationKey;
    };
    static constexpr std::array<RowEntry, 3> kRows{{
        {GrowthKind::Hp, "Sprite/UI/IconMaxHp", UiTextKey::MaxHp, UiTextKey::MaxHp_Explanation},
        {GrowthKind::Deck, "Sprite/UI/IconCardSpeed", UiTextKey::CardSpeed, UiTextKey::CardSpeed_Explanation},
        {GrowthKind::CarryOver, "Sprite/UI/IconCarryOver", UiTextKey::CarryOver, UiTextKey::CarryOver_Explanation},
    }};

    using Dependencies = Engine::Deps<Engine::Ref<LevelUpMenuView>, LevelUpMenuModel, ILevelUpMenuItemFactory,
                                      LevelUpMenuBuyModel, PlayerGrowthModel, IMoneyBox, SaveDataService>;
    LevelUpMenuPresenter(Engine::Ref<LevelUpMenuView> view, std::shared_ptr<LevelUpMenuModel> model,
                         std::shared_ptr<ILevelUpMenuItemFactory> itemFactory,
                         std::shared_ptr<LevelUpMenuBuyModel> buyModel, std::shared_ptr<PlayerGrowthModel> growth,
                         std::shared_ptr<IMoneyBox> money, std::shared_ptr<SaveDataService> saveDataService);
    ~LevelUpMenuPresenter() override { Dispose(); }
    LevelUpMenuPresenter(const LevelUpMenuPresenter&) = delete;
    LevelUpMenuPresenter& operator=(const LevelUpMenuPresenter&) = delete;

    GrowthRowInfo GetGrowthRowInfo(GrowthKind kind) const;
    void ApplyGrowthLevel(const GrowthLevelRequest& request);
    // Every save of the menu: the levels bought so far with the money they left, so the two always agree.
    static void SaveLevelsAndMoney(SaveDataService& saves, const PlayerGrowthModel& growth, int money);
    // The created rows (empty before the first showing), by kind.
    const std::array<LevelUpMenuItem, 3>& Rows() const { return _rows; }

    void Dispose() override;

private:
    void OnStateChanged(LevelUpMenuState state);
    Engine::Task<void> ShowAsync(LevelUpMenuDisplayType type, Engine::CancellationToken ct);
    Engine::Task<void> CreateRowsAsync(Engine::CancellationToken ct);
    void RefreshRow(GrowthKind kind);
    void RefreshAllRows();
    void OnRowTapped(int id);
    void Close();

    Engine::Ref<LevelUpMenuView> _view;
    std::shared_ptr<LevelUpMenuModel> _model;
    std::shared_ptr<ILevelUpMenuItemFactory> _itemFactory;
    std::shared_ptr<LevelUpMenuBuyModel> _buyModel;
    std::shared_ptr<PlayerGrowthModel> _growth;
    std::shared_ptr<IMoneyBox> _money;
    std::shared_ptr<SaveDataService> _saveDataService;
    Engine::CancellationTokenSource _cts;
    Engine::CompositeDisposable _disposables;
    std::array<LevelUpMenuItem, 3> _rows{};
    bool _rowsCreated = false;
    bool _creatingRows = false;
    bool _disposed = false;
};
