#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "game/combat/EnemyModel.h"

// The one owner of a battle's enemies: spawns them, answers which is nearest, and keeps a wave's count.
class IEnemyService {
public:
    virtual ~IEnemyService() = default;

    // The live enemy nearest to the player, defeated ones still dying among them; null when there is none.
    virtual std::shared_ptr<EnemyModel> GetNearestEnemy() = 0;
    // Enemy text: "id:count,id:count", each id spawned count times in that order.
    virtual Engine::Task<void> SpawnEnemiesAsync(std::string enemiesTextData, bool isBoss, bool isAutoMoveStart,
                                                 Engine::CancellationToken ct) = 0;
    virtual Engine::Task<void> SpawnEnemiesAsync(std::vector<int> enemyIdList, bool isBoss, bool isAutoMoveStart,
                                                 Engine::CancellationToken ct) = 0;
    // One enemy at the given anchor (a call-in).
    virtual Engine::Task<void> SpawnEnemyAsync(int enemyId, bool isBoss, bool isAutoMoveStart,
                                               Engine::Ref<Engine::RectTransform> directPos,
                                               Engine::CancellationToken ct) = 0;
    virtual Engine::Task<void> SpawnWaveAsync(std::string enemiesTextData, Engine::CancellationToken ct) = 0;
    virtual void StartMoveAll() = 0;
    virtual void ResetCounters() = 0;
    virtual void DamageAllEnemies(int damage) = 0;
    // From now on the boss alone drops, exactly `count` card tokens.
    virtual void SetDropOverride(int count) = 0;
};
