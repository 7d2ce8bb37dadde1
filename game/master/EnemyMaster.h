/*
 * Declares the row layout of the enemy table and the JSON names its members are read under. Rows
 * are plain values: nothing here clamps a number, parses a text or resolves an id, so code that
 * uses them has to do so.
 */
#pragma once

#include <string>
#include <tuple>

#include "game/master/EnemyKinds.h"
#include "game/master/MasterTable.h"
#include "game/services/EasingType.h"

// A member missing from a row's JSON keeps the initial value below, and the load logs how many
// rows lack it.
struct EnemyMasterRow {
    int ID = 0;
    std::string AssetLabel;
    int Hp = 0;
    int Power = 0;
    int LongRangePower = 0;
    // Zero-initialised, so a row without it reads as Ground.
    EnemyMoveKind MovementType{};
    int DirectAttackId = 0;
    int LongRangeAttackId = 0;
    float LongRangeAttackInterval = 0.0f;
    int LongRangeAttackPercent = 0;
    // Starts at 0 rather than 1, so a row that leaves it out does not get a neutral scale.
    float Scale = 0.0f;
    float MoveTime = 0.0f;
    float MoveInterval = 0.0f;
    int MoveCountMin = 0;
    // MasterLimits::MaxMoveCount, 1000, is the bound set for move counts; the raw value is stored
    // here.
    int MoveCountMax = 0;
    float AttackInterval = 0.0f;
    float JumpHeight = 0.0f;
    int PosXRangeFront = 0;
    int PosXRangeBack = 0;
    float PosYRateFix = 0.0f;
    // The two axes have separate easings, each starting at the enum's zero value.
    EasingType MoveXEasingType{};
    EasingType MoveYEasingType{};
    // Unclamped as stored; MasterLimits::MaxDropMoney caps the money an enemy drops at 100000.
    int DropMoney = 0;
    // Kept as the raw text of the table.
    std::string SpawnEnemies;
    float SpawnEnemyIntervalMin = 0.0f;
    float SpawnEnemyIntervalMax = 0.0f;
    std::string SpawnEnemyEffectLabel;

    // Each JSON name is tied to its field by member pointer, so the order of entries need not
    // follow the struct, but a swapped pointer of the same type would still compile. Add new
    // fields here as well as above.
    static auto JsonMembers() {
        using R = EnemyMasterRow;
        return std::tuple{Engine::JsonMember("ID", &R::ID),
                          Engine::JsonMember("AssetLabel", &R::AssetLabel),
                          Engine::JsonMember("Hp", &R::Hp),
                          Engine::JsonMember("Power", &R::Power),
                          Engine::JsonMember("LongRangePower", &R::LongRangePower),
                          Engine::JsonMember("MovementType", &R::MovementType),
                          Engine::JsonMember("DirectAttackId", &R::DirectAttackId),
                          Engine::JsonMember("LongRangeAttackId", &R::LongRangeAttackId),
                          Engine::JsonMember("LongRangeAttackInterval", &R::LongRangeAttackInterval),
                          Engine::JsonMember("LongRangeAttackPercent", &R::LongRangeAttackPercent),
                          Engine::JsonMember("Scale", &R::Scale),
                          Engine::JsonMember("MoveTime", &R::MoveTime),
                          Engine::JsonMember("MoveInterval", &R::MoveInterval),
                          Engine::JsonMember("MoveCountMin", &R::MoveCountMin),
                          Engine::JsonMember("MoveCountMax", &R::MoveCountMax),
                          Engine::JsonMember("AttackInterval", &R::AttackInterval),
                          Engine::JsonMember("JumpHeight", &R::JumpHeight),
                          Engine::JsonMember("PosXRangeFront", &R::PosXRangeFront),
                          Engine::JsonMember("PosXRangeBack", &R::PosXRangeBack),
                          Engine::JsonMember("PosYRateFix", &R::PosYRateFix),
                          Engine::JsonMember("MoveXEasingType", &R::MoveXEasingType),
                          Engine::JsonMember("MoveYEasingType", &R::MoveYEasingType),
                          Engine::JsonMember("DropMoney", &R::DropMoney),
                          Engine::JsonMember("SpawnEnemies", &R::SpawnEnemies),
                          Engine::JsonMember("SpawnEnemyIntervalMin", &R::SpawnEnemyIntervalMin),
                          Engine::JsonMember("SpawnEnemyIntervalMax", &R::SpawnEnemyIntervalMax),
                          Engine::JsonMember("SpawnEnemyEffectLabel", &R::SpawnEnemyEffectLabel)};
    }
};

// Every enemy with its strength, movement, attacks, money drop and spawning.
class EnemyMaster : public MasterTable<EnemyMaster, EnemyMasterRow> {
public:
    // Must stay equal to the name that MasterManager.h asserts for MasterKind::Enemy.
    static constexpr std::string_view TableName = "EnemyMaster";
};
