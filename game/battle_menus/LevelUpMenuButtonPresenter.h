/*
 * Declares a presenter that does its wiring in the constructor and caches prices and money, so
 * that a change in one of them can be judged against the others without reading them again.
 */
#pragma once

#include <array>
#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/Disposable.h"

class IMoneyBox;
class LevelUpMenuButtonModel;
class LevelUpMenuButtonView;
class PlayerGrowthModel;

// The HUD level-up button's notice: shown while some ladder's next level is priced above 0 and the money held
// covers it.
class LevelUpMenuButtonPresenter : public Engine::IDisposable, public Engine::IInitializable {
public:
    using Dependencies =
        Engine::Deps<Engine::Ref<LevelUpMenuButtonView>, LevelUpMenuButtonModel, PlayerGrowthModel, IMoneyBox>;
    // The parameters follow the order of the list in Dependencies; change both together.
    LevelUpMenuButtonPresenter(Engine::Ref<LevelUpMenuButtonView> view, std::shared_ptr<LevelUpMenuButtonModel> model,
                               std::shared_ptr<PlayerGrowthModel> growth, std::shared_ptr<IMoneyBox> money);
    ~LevelUpMenuButtonPresenter() override { Dispose(); }
    LevelUpMenuButtonPresenter(const LevelUpMenuButtonPresenter&) = delete;
    LevelUpMenuButtonPresenter& operator=(const LevelUpMenuButtonPresenter&) = delete;

    // Nothing is left to do here, because the constructor has already subscribed.
    void Initialize() override {}
    void Dispose() override;

private:
    void Recompute();

    Engine::Ref<LevelUpMenuButtonView> _view;
    std::shared_ptr<LevelUpMenuButtonModel> _model;
    std::shared_ptr<PlayerGrowthModel> _growth;
    std::shared_ptr<IMoneyBox> _money;
    Engine::CancellationTokenSource _cts;
    // Indexed by GrowthKind. The -1 start is not a price above 0, so a slot that is still unfilled
    // cannot raise the notice while the constructor subscribes to the ladders one after another.
    std::array<int, 3> _prices{-1, -1, -1};
    int _lastMoney = 0;
    bool _disposed = false;
};
