/*
 * Describes the text entry of one effect kind and pairs its JSON keys with the row's members.
 */
#pragma once

#include <string>
#include <tuple>

#include "game/master/CardDefs.h"
#include "game/master/MasterTable.h"

struct CardEffectTypeMasterRow {
    int ID = 0;
    // Starts as CardEffectKind::None, whose value is 0. The kind has its own column, so finding a
    // text by kind means comparing this and not ID.
    CardEffectKind EffectType{};
    std::string TextLabel;

    static auto JsonMembers() {
        using R = CardEffectTypeMasterRow;
        return std::tuple{Engine::JsonMember("ID", &R::ID), Engine::JsonMember("EffectType", &R::EffectType),
                          Engine::JsonMember("TextLabel", &R::TextLabel)};
    }
};

// Display text of each effect kind.
class CardEffectTypeMaster : public MasterTable<CardEffectTypeMaster, CardEffectTypeMasterRow> {
public:
    static constexpr std::string_view TableName = "CardEffectTypeMaster";
};
