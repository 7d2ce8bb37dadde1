#pragma once

#include <tuple>

#include "engine/json/JsonRecord.h"

// Growth levels and the HP carried into the next battle.
class PlayerSaveData {
public:
    int HpLevel() const { return _hpLevel; }
    void SetHpLevel(int v) { _hpLevel = v; }
    int DeckLevel() const { return _deckLevel; }
    void SetDeckLevel(int v) { _deckLevel = v; }
    int CarryOverLevel() const { return _carryOverLevel; }
    void SetCarryOverLevel(int v) { _carryOverLevel = v; }
    // -1: none carried.
    int CurrentHp() const { return _currentHp; }
    void SetCurrentHp(int v) { _currentHp = v; }

    // Levels start at 1; a stored 0 is repaired too, as no ladder has a level 0 row.
    void Repair() {
        auto atLeastOne = [](int& v) { v = v < 1 ? 1 : v; };
        atLeastOne(_hpLevel);
        atLeastOne(_deckLevel);
        atLeastOne(_carryOverLevel);
    }

    static auto JsonMembers() {
        using P = PlayerSaveData;
        using Engine::JsonMember;
        return std::tuple{JsonMember("_hpLevel", &P::_hpLevel), JsonMember("_deckLevel", &P::_deckLevel),
                          JsonMember("_carryOverLevel", &P::_carryOverLevel), JsonMember("_currentHp", &P::_currentHp)};
    }

private:
    int _hpLevel = -1;
    int _deckLevel = -1;
    int _carryOverLevel = -1;
    int _currentHp = -1;
};
