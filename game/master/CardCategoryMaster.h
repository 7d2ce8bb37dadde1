/*
 * Describes one card book tab and pairs its JSON keys with the row's members.
 */
#pragma once

#include <string>
#include <tuple>

#include "game/master/MasterTable.h"

struct CardCategoryMasterRow {
    int ID = 0;
    // A label held as text; the row itself loads no asset.
    std::string AssetLabel;

    static auto JsonMembers() {
        using R = CardCategoryMasterRow;
        return std::tuple{Engine::JsonMember("ID", &R::ID), Engine::JsonMember("AssetLabel", &R::AssetLabel)};
    }
};

// One row per card book tab.
class CardCategoryMaster : public MasterTable<CardCategoryMaster, CardCategoryMasterRow> {
public:
    static constexpr std::string_view TableName = "CardCategoryMaster";
};
