/*
 * Bundles the scene's services in one struct, so that code needing many of them can take a single
 * reference. Copying the struct shares the services and does not duplicate them. The pointers
 * start out null and have to be filled in before the code that uses them runs.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"

// Forward declarations are enough to hold these types through shared pointers, which keeps this
// header light. A source file that calls into a service has to include that service's own header.
class AutoRevivePopupModel;
class BattleBgModel;
class BattlePhaseModel;
class BattlePlayTimeCounter;
class BattleSpeedModel;
class BgmSwitcher;
class CardLaneModel;
class CardTokenModel;
class GameOverModel;
class IBattleDeckController;
class IEnemyService;
class IMainCanvas;
class IPlayerFactory;
class InterstitialCountdownModel;
class MoneyModel;
class NoNetworkConnectionModel;
class PlayTimeCounter;
class PlayerAttackBuffModel;
class PlayerGrowthModel;
class PlayerModel;
class ReadCardListModel;
class SaveDataService;
class ToggleModel;

// The scene's services that the battle conductor and both of its modes use.
struct BattleParts {
    std::shared_ptr<BattlePhaseModel> phase;
    std::shared_ptr<CardLaneModel> lane;
    std::shared_ptr<PlayerModel> player;
    std::shared_ptr<PlayerAttackBuffModel> attackBuffs;
    Engine::Ref<IMainCanvas> canvas;
    std::shared_ptr<IPlayerFactory> playerFactory;
    std::shared_ptr<BattlePlayTimeCounter> battlePlayTime;
    std::shared_ptr<SaveDataService> saveDataService;
    std::shared_ptr<PlayTimeCounter> playTimeCounter;
    std::shared_ptr<InterstitialCountdownModel> interstitialCountdown;
    std::shared_ptr<NoNetworkConnectionModel> noNetwork;
    std::shared_ptr<BgmSwitcher> bgmSwitcher;
    std::shared_ptr<IEnemyService> enemyService;
    // May be null: SortedDeckCardIds checks it and then returns an empty list.
    std::shared_ptr<IBattleDeckController> deck;
    std::shared_ptr<PlayerGrowthModel> growth;
    std::shared_ptr<ReadCardListModel> deckList;
    std::shared_ptr<GameOverModel> gameOver;
    std::shared_ptr<MoneyModel> money;
    std::shared_ptr<CardTokenModel> cardToken;
    std::shared_ptr<BattleBgModel> background;
    std::shared_ptr<BattleSpeedModel> speed;
    std::shared_ptr<ToggleModel> detailToggle;
    std::shared_ptr<AutoRevivePopupModel> autoRevive;

    // The deck's card ids in ascending order, as the event logs take them; empty without a deck.
    std::vector<int> SortedDeckCardIds() const;
};
