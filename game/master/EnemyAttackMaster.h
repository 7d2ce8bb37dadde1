/*
 * Declares the rows that give an enemy attack its asset label and flight path, with their JSON
 * names.
 */
#pragma once

#include <string>
#include <tuple>

#include "game/master/EnemyKinds.h"
#include "game/master/MasterTable.h"

struct EnemyAttackMasterRow {
    int ID = 0;
    std::string AssetLabel;
    // Holds an EnemyAttackPath, whose numbers differ from ProjectilePath: 2 is Direct here but
    // Boomerang there.
    EnemyAttackPath MovementType{};

    static auto JsonMembers() {
        using R = EnemyAttackMasterRow;
        return std::tuple{Engine::JsonMember("ID", &R::ID), Engine::JsonMember("AssetLabel", &R::AssetLabel),
                          Engine::JsonMember("MovementType", &R::MovementType)};
    }
};

// Enemy attack projectiles.
class EnemyAttackMaster : public MasterTable<EnemyAttackMaster, EnemyAttackMasterRow> {
public:
    static constexpr std::string_view TableName = "EnemyAttackMaster";
};
