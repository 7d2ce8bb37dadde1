/*
 * Holds counters and the boss key clock as plain values that are saved through the JSON members. A
 * new object starts with -1 in every field, and Repair turns that, like a negative value from a
 * damaged save, into a usable one, so it has to run before the getters are relied on. The setters
 * check nothing.
 */
#pragma once

#include <cstdint>
#include <tuple>

#include "engine/json/JsonRecord.h"

// Wallet, play times and boss challenge keys.
class CommonSaveData {
public:
    // 2025-04-01 00:00 in ticks (100 ns since 0001-01-01): the key clock of a fresh or damaged save.
    static constexpr int64_t DefaultKeyTicks = 638790624000000000LL;

    int OwnMoney() const { return _ownMoney; }
    // Leaves the total as it is: a caller that has to change both calls both setters.
    void SetOwnMoney(int v) { _ownMoney = v; }
    int TotalMoney() const { return _totalMoney; }
    void SetTotalMoney(int v) { _totalMoney = v; }
    int PlayTimeSecond() const { return _playTimeSecond; }
    void SetPlayTimeSecond(int v) { _playTimeSecond = v; }
    int BattlePlayTimeSecond() const { return _battlePlayTimeSecond; }
    void SetBattlePlayTimeSecond(int v) { _battlePlayTimeSecond = v; }
    int BossChallengeKey() const { return _bossChallengeKey; }
    void SetBossChallengeKey(int v) { _bossChallengeKey = v; }
    int64_t BossChallengeKeyLastTicks() const { return _bossChallengeKeyLastTicks; }
    void SetBossChallengeKeyLastTicks(int64_t v) { _bossChallengeKeyLastTicks = v; }
    int OwnCardToken() const { return _ownCardToken; }
    void SetOwnCardToken(int v) { _ownCardToken = v; }
    int TotalCardToken() const { return _totalCardToken; }
    void SetTotalCardToken(int v) { _totalCardToken = v; }

    void Repair() {
        // Only the lower end is checked: a key count above the maximum passes here and is cut down
        // by BossChallengeKeyModel::SetKeyCount.
        auto atLeastZero = [](int& v) { v = v < 0 ? 0 : v; };
        atLeastZero(_ownMoney);
        atLeastZero(_totalMoney);
        atLeastZero(_playTimeSecond);
        atLeastZero(_battlePlayTimeSecond);
        atLeastZero(_bossChallengeKey);
        // Zero counts as unset too. With a clock past the default, the regenerator treats the time
        // since then as earned: at an interval of 300 seconds each day gives 288 keys, up to the
        // maximum.
        if (_bossChallengeKeyLastTicks <= 0) _bossChallengeKeyLastTicks = DefaultKeyTicks;
        atLeastZero(_ownCardToken);
        atLeastZero(_totalCardToken);
    }

    static auto JsonMembers() {
        using C = CommonSaveData;
        using Engine::JsonMember;
        // The strings name the fields in the save: change one and older saves no longer match it.
        return std::tuple{JsonMember("_ownMoney", &C::_ownMoney),
                          JsonMember("_totalMoney", &C::_totalMoney),
                          JsonMember("_playTimeSecond", &C::_playTimeSecond),
                          JsonMember("_battlePlayTimeSecond", &C::_battlePlayTimeSecond),
                          JsonMember("_bossChallengeKey", &C::_bossChallengeKey),
                          JsonMember("_bossChallengeKeyLastTicks", &C::_bossChallengeKeyLastTicks),
                          JsonMember("_ownCardToken", &C::_ownCardToken),
                          JsonMember("_totalCardToken", &C::_totalCardToken)};
    }

private:
    int _ownMoney = -1;
    int _totalMoney = -1;
    int _playTimeSecond = -1;
    int _battlePlayTimeSecond = -1;
    int _bossChallengeKey = -1;
    int64_t _bossChallengeKeyLastTicks = -1;
    int _ownCardToken = -1;
    int _totalCardToken = -1;
};
