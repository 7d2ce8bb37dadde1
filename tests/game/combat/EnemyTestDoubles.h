/*
 * Lets a test decide when an enemy load finishes and whether it fails, and read back afterwards
 * what was requested. A request is first recorded, then may wait, then may fail, and only one that
 * gets through both steps adds a model to the list of made ones. The test edits the sets and the
 * release flag directly.
 */
#pragma once

#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/async/Async.h"
#include "game/combat/IEnemyAttackFactory.h"
#include "game/combat/IEnemyFactory.h"

namespace Testing {

// Makes bare enemy models from their rows; an id in `failing` fails its load, one in `slow` waits until
// `released` (and gives up when its token is cancelled meanwhile).
class FakeEnemyFactory : public IEnemyFactory {
public:
    Engine::Task<std::shared_ptr<EnemyModel>> CreateAsync(std::shared_ptr<EnemyInitParam> param,
                                                          Engine::CancellationToken ct) override {
        // The coroutine holds only a raw pointer to this factory, so the factory must outlive
        // every task it hands out.
        return Create(this, std::move(param), std::move(ct));
    }

    std::set<int> failing;
    std::set<int> slow;
    bool released = false;
    std::vector<std::shared_ptr<EnemyInitParam>> requests;
    std::vector<std::shared_ptr<EnemyModel>> made;

private:
    static Engine::Task<std::shared_ptr<EnemyModel>> Create(FakeEnemyFactory* self,
                                                            std::shared_ptr<EnemyInitParam> param,
                                                            Engine::CancellationToken ct) {
        // Recorded before the wait and the failure, so a request that never yields a model still
        // shows up here.
        self->requests.push_back(param);
        const EnemyMasterRow& row = param->Row();
        if (self->slow.count(row.ID)) {
            auto wait = Engine::Async::WaitUntil([self] { return self->released; }, ct);
            co_await wait;
        }
        // Checked after the wait: an id in both sets fails only once it is released.
        if (self->failing.count(row.ID)) throw std::runtime_error("no template");
        auto model = std::make_shared<EnemyModel>(row.ID, static_cast<float>(row.Hp), row.Power, row.LongRangePower,
                                                  row.DirectAttackId, row.LongRangeAttackId, row.DropMoney);
        self->made.push_back(model);
        co_return model;
    }
};

// Records every projectile asked for and makes none.
class FakeEnemyAttackFactory : public IEnemyAttackFactory {
public:
    Engine::Task<EnemyAttackCreation> CreateAsync(EnemyAttackInitParam param, Engine::CancellationToken) override {
        requests.push_back(param);
        // The task is already finished, with an empty creation.
        return Engine::Async::FromResult(EnemyAttackCreation{});
    }
    std::vector<EnemyAttackInitParam> requests;
};

}  // namespace Testing
