#pragma once

#include <string>
#include <vector>

#include "game/master/CardData.h"
#include "game/master/CardEffectData.h"
#include "game/master/CardRankEffectData.h"
#include "tests/game/master/MasterFixtures.h"

// A catalogue for the merge tests. Plain chains 1-2-3 and 5-6-7 (levels 1 to 3), a rare chain 10-11, chains of
// cards that merge with any card of their level (same-level cards): 20-21-22-23 (levels 1 to 4), 25-26, the
// lone level-1 card 24 and the rare 30-31; and card 40, whose next level 999 the catalogue lacks.
namespace MergeTestCards {

struct Row {
    int id;
    int level;
    bool rare;
    int next;
    bool sameLevel;
};

inline const std::vector<Row>& Rows() {
    static const std::vector<Row> rows{
        {1, 1, false, 2, false},  {2, 2, false, 3, false},    {3, 3, false, -1, false}, {5, 1, false, 6, false},
        {6, 2, false, 7, false},  {7, 3, false, 0, false},    {10, 1, true, 11, false}, {11, 2, true, 0, false},
        {20, 1, false, 21, true}, {21, 2, false, 22, true},   {22, 3, false, 23, true}, {23, 4, false, 0, true},
        {24, 1, false, 0, true},  {25, 1, false, 26, true},   {26, 2, false, 0, true},  {30, 1, true, 31, true},
        {31, 2, true, 0, true},   {40, 1, false, 999, false},
    };
    return rows;
}

inline void Load() {
    std::string cards = R"({"Rows":[)";
    std::string effects = R"({"Rows":[)";
    int effectId = 0;
    for (const Row& r : Rows()) {
        if (r.id != Rows().front().id) cards += ",";
        cards += R"({"ID":)" + std::to_string(r.id) + R"(,"Level":)" + std::to_string(r.level) + R"(,"IsRare":)" +
                 (r.rare ? "true" : "false") + R"(,"LevelUpCardID":)" + std::to_string(r.next) + "}";
        if (!r.sameLevel) continue;
        if (effectId > 0) effects += ",";
        effects += R"({"ID":)" + std::to_string(++effectId) + R"(,"CardId":)" + std::to_string(r.id) +
                   R"(,"EffectType":4,"Value1":-1,"Value2":-1})";
    }
    CardEffectData::Initialize(MasterFixtures::FromText<CardEffectMaster>(effects + "]}").get());
    CardRankEffectData::Initialize(MasterFixtures::Load<CardRankEffectMaster>().get());
    CardData::Initialize(MasterFixtures::FromText<CardMaster>(cards + "]}").get());
}

// The catalogues the other tests expect.
inline void Restore() {
    CardEffectData::Initialize(MasterFixtures::Load<CardEffectMaster>().get());
    CardData::Initialize(MasterFixtures::Load<CardMaster>().get());
}

}  // namespace MergeTestCards
