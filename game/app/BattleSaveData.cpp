/*
 * Moves a run through waves, stages and areas, schedules the rare and locked card pickups, and
 * repairs what was read from a save. Pickups are stored as values of the wave clear counter, which
 * a game over does not reset, so the schedule carries on across runs. A game over only empties the
 * deck; the next Repair deals a new one and adds the carried cards.
 */
#include "game/app/BattleSaveData.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/app/SaveArithmetic.h"
#include "game/master/CardData.h"
#include "game/master/CardPickupSettings.h"
#include "game/master/MasterLimits.h"
#include "game/master/MasterManager.h"
#include "game/master/StageWaveInfo.h"
#include "game/services/CollectionUtil.h"

namespace {
// Null when no settings are loaded, so callers check it. The pointer is borrowed, not owned.
const CardPickupSettings* Pickup() {
    return CardPickupSettings::Instance().get();
}
}  // namespace

void BattleSaveData::AdvanceWave(int waveNo) {
    _currentWaveNo = waveNo;
    _waveClearCount = SaveArithmetic::Add(_waveClearCount, 1);
    // A pickup is on offer while its number is at or below the counter, and this test redraws it
    // one clear later. With a pickup at 5, the clear that makes the counter 5 offers it, and the
    // clear that makes it 6 draws the next.
    if (_rareCardPickupWave < _waveClearCount) DrawRareCardPickupWave(false);
    if (_lockCardPickupWave < _waveClearCount) DrawLockCardPickupWave();
}

void BattleSaveData::AdvanceStage(const MasterManager& masters) {
    _waveClearCount = SaveArithmetic::Add(_waveClearCount, 1);
    if (_rareCardPickupWave < _waveClearCount) DrawRareCardPickupWave(false);
    _currentStageId = SaveArithmetic::Add(_currentStageId, 1);
    _currentWaveNo = 1;
    // A stage exists if its first wave does. If area 2 ends at stage 10, the step to 2-11 finds
    // nothing and becomes 3-1; if area 3 has no stage 1 either, the run returns to 1-1.
    if (!StageWaveInfo::FindFirstWave(masters, _currentAreaId, _currentStageId)) {
        _currentAreaId = SaveArithmetic::Add(_currentAreaId, 1);
        _currentStageId = 1;
        if (!StageWaveInfo::FindFirstWave(masters, _currentAreaId, 1)) _currentAreaId = 1;
    }
}

void BattleSaveData::SetGameOver(std::vector<int> carryOverCardIds) {
    _currentAreaId = 1;
    _currentStageId = 1;
    _currentWaveNo = 1;
    // No deck, as opposed to a kept one, is what makes the next Repair deal.
    _ownCardIds.reset();
    _carryOverCardIds = std::move(carryOverCardIds);
    _autoReviveCount = 0;
    _gameOverCount = SaveArithmetic::Add(_gameOverCount, 1);
}

void BattleSaveData::DrawRareCardPickupWave(bool first) {
    const CardPickupSettings* pickup = Pickup();
    const int interval = pickup ? pickup->RareCardInterval() : 0;
    if (interval <= 0) {
        // No interval in the data: offer the rare card at every clear rather than divide by zero.
        Engine::Log::Error("Card pickup settings have no rare card interval");
        _rareCardPickupWave = SaveArithmetic::Add(_waveClearCount, 1);
        return;
    }
    // In 64 bits: near the top of the counter the block's end is past the int range, and the draw stops there.
    const int64_t block = (static_cast<int64_t>(_waveClearCount) + (first ? 0 : interval)) / interval;
    // Picks a clear within the next whole block of the interval. With interval 5 and counter 7,
    // the block is (7 + 5) / 5 = 2, so low is 10, high is 15 and the draw gives 10 to 14, as the
    // upper end is exclusive.
    const int low = SaveArithmetic::Clamp(block * interval);
    const int high = SaveArithmetic::Clamp((block + 1) * interval);
    _rareCardPickupWave = low < high ? Engine::Random::Range(low, high) : low;
    // The first pickup is fixed by the settings and replaces the draw. The pointer cannot be null
    // here, because a missing one gave interval 0 and returned above.
    if (first) _rareCardPickupWave = pickup->RareCardFirstWave();
    Engine::Log::Info("Next rare card pickup at wave clear " + std::to_string(_rareCardPickupWave));
}

void BattleSaveData::DrawLockCardPickupWave() {
    const CardPickupSettings* pickup = Pickup();
    const int lo = pickup ? pickup->LockCardIntervalMin() : 1;
    const int hi = pickup ? pickup->LockCardIntervalMax() : 1;
    // Adding 1 makes the maximum reachable: 3 and 5 become Range(3, 6), so at counter 10 the
    // pickup lands on 13 to 15. A maximum below the minimum counts as the minimum. At the top of
    // int there is no room for the extra 1, so lo is used undrawn.
    const int r =
        lo < std::numeric_limits<int>::max() ? Engine::Random::Range(lo, SaveArithmetic::Add(std::max(lo, hi), 1)) : lo;
    _lockCardPickupWave = SaveArithmetic::Add(_waveClearCount, r);
    Engine::Log::Info("Next locked card pickup at wave clear " + std::to_string(_lockCardPickupWave));
}

void BattleSaveData::Repair(const MasterManager& masters) {
    auto atLeastOne = [](int& v) { v = v <= 0 ? 1 : v; };
    atLeastOne(_currentAreaId);
    atLeastOne(_currentStageId);
    atLeastOne(_currentWaveNo);
    // A stored world number takes over as the area, then is set to -1 so that the next read does
    // not overwrite the area again.
    if (_currentWorldId >= 1) {
        _currentAreaId = _currentWorldId;
        _currentWorldId = -1;
    }
    if (_rareCardPickupWave <= 0) DrawRareCardPickupWave(true);
    if (_lockCardPickupWave <= 0) DrawLockCardPickupWave();
    // Has to run before the deck is tested: a deck whose cards were all unknown is empty
    // afterwards and gets dealt anew.
    DropUnknownCards();
    if (_ownCardIds && !_ownCardIds->empty()) return;
    DealStartingDeck(masters);
}

void BattleSaveData::DropUnknownCards() {
    // A card the catalogue no longer knows would reach the battle as a missing card.
    auto drop = [](std::optional<std::vector<int>>& ids, const char* what) {
        if (!ids) return;
        const size_t before = ids->size();
        std::erase_if(*ids, [](int id) { return !CardData::GetById(id); });
        if (ids->size() != before)
            Engine::Log::Warning("Dropped " + std::to_string(before - ids->size()) +
                                 " unknown card(s) from the saved " + what);
    };
    drop(_ownCardIds, "deck");
    drop(_carryOverCardIds, "carried cards");
}

void BattleSaveData::DealStartingDeck(const MasterManager& masters) {
    const auto& settings = masters.BattleSettingsMaster();
    const auto* row = settings ? settings->GetRowAt(0) : nullptr;
    const int count = row ? MasterLimits::ClampCount(row->InitialCardCount, MasterLimits::MaxInitialCardCount,
                                                     "BattleSettingsMaster", "InitialCardCount")
                          : 0;
    const std::vector<int> pool = Pickup() ? Pickup()->GetNormalCardIds() : std::vector<int>{};
    std::vector<int> deck;
    deck.reserve(static_cast<size_t>(count));
    if (pool.empty() && count > 0) {
        Engine::Log::Error("No normal cards to deal a starting deck from");
    } else {
        // Cards are drawn with replacement, so a deck can hold the same card several times.
        for (int i = 0; i < count; ++i)
            deck.push_back(pool[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(pool.size())))]);
    }
    // Carried cards come on top of the dealt count, and the shuffle keeps them from all sitting at
    // the end. They stay stored after the deal; a non-empty deck is what stops Repair from adding
    // them again.
    const size_t carried = _carryOverCardIds ? _carryOverCardIds->size() : 0;
    if (carried > 0) {
        deck.insert(deck.end(), _carryOverCardIds->begin(), _carryOverCardIds->end());
        CollectionUtil::Shuffle(deck);
    }
    _ownCardIds = std::move(deck);
    Engine::Log::Info("Dealt a starting deck of " + std::to_string(count) + " cards with " + std::to_string(carried) +
                      " carried");
}
