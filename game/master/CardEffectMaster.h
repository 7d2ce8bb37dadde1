/*
 * Describes one effect of a card and pairs its JSON keys with the row's members.
 */
#pragma once

#include <tuple>

#include "game/master/CardDefs.h"
#include "game/master/MasterTable.h"

// CardEffectMCMaster uses this row type too, so a change of columns applies to both tables.
struct CardEffectMasterRow {
    int ID = 0;
    // The link to the card, matched against CardMaster's ID; several rows may repeat it, while ID
    // belongs to the effect row itself.
    int CardId = 0;
    CardEffectKind EffectType{};
    int Value1 = 0;
    int Value2 = 0;

    static auto JsonMembers() {
        using R = CardEffectMasterRow;
        return std::tuple{Engine::JsonMember("ID", &R::ID), Engine::JsonMember("CardId", &R::CardId),
                          Engine::JsonMember("EffectType", &R::EffectType), Engine::JsonMember("Value1", &R::Value1),
                          Engine::JsonMember("Value2", &R::Value2)};
    }
};

// Effects attached to cards; a card may have several rows.
class CardEffectMaster : public MasterTable<CardEffectMaster, CardEffectMasterRow> {
public:
    static constexpr std::string_view TableName = "CardEffectMaster";
};
