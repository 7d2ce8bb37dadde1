#pragma once

#include "game/battle/IBattleDeckController.h"

#include <memory>
#include <string>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/Disposable.h"
#include "game/boss_challenge/BossChallengeMenuKinds.h"

class BattlePlayTimeCounter;
class BossChallengeKeyModel;
class BossChallengeMenuModel;
class BossChallengeMenuView;
class PlayTimeCounter;
class PlayerGrowthModel;
class SaveDataService;

// The boss challenge window of the battle scene: steps between levels, and starts the shown one with a key (or,
// without one, after a rewarded ad) by loading the boss challenge scene. A level above the one after the highest
// cleared is locked: it cannot be started, so no key is ever spent on it.
class BossChallengeMenuPresenter : public Engine::IInitializable, public Engine::IDisposable {
public:
    static constexpr const char* kBossChallengeSceneName = "BossChallenge";

    using Dependencies =
        Engine::Deps<Engine::Ref<BossChallengeMenuView>, BossChallengeMenuModel, BossChallengeKeyModel, SaveDataService,
                     PlayTimeCounter, BattlePlayTimeCounter, IBattleDeckController, PlayerGrowthModel>;
    BossChallengeMenuPresenter(Engine::Ref<BossChallengeMenuView> view, std::shared_ptr<BossChallengeMenuModel> model,
                               std::shared_ptr<BossChallengeKeyModel> keyModel,
                               std::shared_ptr<SaveDataService> saveDataService,
                               std::shared_ptr<PlayTimeCounter> playTimeCounter,
                               std::shared_ptr<BattlePlayTimeCounter> battlePlayTimeCounter,
                               std::shared_ptr<IBattleDeckController> deck,
                               std::shared_ptr<PlayerGrowthModel> playerGrowthModel);
    ~BossChallengeMenuPresenter() override;
    BossChallengeMenuPresenter(const BossChallengeMenuPresenter&) = delete;
    BossChallengeMenuPresenter& operator=(const BossChallengeMenuPresenter&) = delete;

    void Initialize() override {}
    void Dispose() override;

    // What a tap on a button of the window does.
    void OnButton(BossChallengeMenuButtonKind kind);

private:
    void OnSelectedIdChanged(int id);
    void PlayAsync();
    int HighestBossChallengeId() const;
    int ChallengeCount() const;

    Engine::Ref<BossChallengeMenuView> _view;
    std::shared_ptr<BossChallengeMenuModel> _model;
    std::shared_ptr<BossChallengeKeyModel> _keyModel;
    std::shared_ptr<SaveDataService> _saveDataService;
    std::shared_ptr<PlayTimeCounter> _playTimeCounter;
    std::shared_ptr<BattlePlayTimeCounter> _battlePlayTimeCounter;
    std::shared_ptr<IBattleDeckController> _deck;
    std::shared_ptr<PlayerGrowthModel> _playerGrowthModel;
    Engine::CancellationTokenSource _cts;
    bool _disposed = false;
};
