#pragma once

#include <memory>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/PooledFunction.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/reactive/Disposable.h"
#include "game/battle_shared/ICardActivationCount.h"
#include "game/battle_shared/IMainCanvas.h"
#include "game/combat/EnemyInitParam.h"
#include "game/combat/EnemyModel.h"
#include "game/combat/EnemyView.h"
#include "game/combat/IEnemyService.h"

// One enemy's behaviour: places its view on the lane, runs its movement pattern (ground hops, a sky glide, or
// standing with long-range rolls and call-ins), counts down freezes and turns state changes into the view's
// lunge and death. Movement runs on the combat clock times the freeze factor; the pauses between moves run on
// the engine's scaled time.
class EnemyPresenter : public Engine::IDisposable, public std::enable_shared_from_this<EnemyPresenter> {
public:
    using Dependencies = Engine::Deps<Engine::Ref<EnemyView>, EnemyModel, EnemyInitParam, ICardActivationCount,
                                      Engine::Ref<IMainCanvas>, IEnemyService>;

    static constexpr float HoldDuration = 99999.0f;
    static constexpr int DrawOrderBase = 100;

    EnemyPresenter(Engine::Ref<EnemyView> view, std::shared_ptr<EnemyModel> model,
                   std::shared_ptr<EnemyInitParam> param, std::shared_ptr<ICardActivationCount> lane,
                   Engine::Ref<IMainCanvas> canvas, std::shared_ptr<IEnemyService> service);
    ~EnemyPresenter() override;

    void Dispose() override;

    float MoveTimeScale() const { return moveTimeScale; }
    float FrozenTimeLeft() const { return frozenTimeLeft; }

    // Moves `view` among the enemy views under `root` to where its priority point puts it: a higher point is
    // drawn first. The others keep their order, so a spawn looks at a few of them (they stand in order).
    static void InsertInDrawOrder(Engine::Transform& root, EnemyView& view);

private:
    void Setup(IMainCanvas* canvas);
    void OnEnemyStateChanged(EnemyState state);
    static Engine::Task<void> MoveAsync(std::shared_ptr<EnemyPresenter> self, Engine::CancellationToken ct);
    static Engine::Task<void> MoveGroundAsync(std::shared_ptr<EnemyPresenter> self, Engine::CancellationToken ct);
    static Engine::Task<void> MoveSkyAsync(std::shared_ptr<EnemyPresenter> self, Engine::CancellationToken ct);
    static Engine::Task<void> HoldPositionAsync(std::shared_ptr<EnemyPresenter> self, Engine::CancellationToken ct);
    // Runs a movement timer on DeltaTime and waits for it to end; a duration of 0 or less is one step at 1.
    static Engine::Task<void> RunTimerAsync(std::shared_ptr<EnemyPresenter> self, float duration,
                                            Engine::PooledFunction<void(float)> onProgress,
                                            Engine::CancellationToken ct);
    static Engine::Task<void> StartDelayAsync(Engine::CancellationToken ct);
    float TravelDistance() const;
    void RollLongRangeAttack();
    void Tick();
    // The view's frame stream's handler: follows the view's centre, then Tick.
    struct FrameFollow;
    void OnFrame();
    float DeltaTime() const;
    void OnDamaged(const AttackData::Ptr& data);
    void OnLungeHit();

    Engine::CancellationTokenSource tokenSource;
    std::shared_ptr<EnemyInitParam> param;
    // What every frame reads first, together.
    Engine::Ref<EnemyView> view;
    std::shared_ptr<EnemyModel> model;
    Engine::Vector3 lastPosition{};
    bool hasPosition = false;
    float frozenTimeLeft = 0.0f;
    std::shared_ptr<ICardActivationCount> lane;
    float moveTimeScale = 1.0f;
    EnemyMasterRow row;
    std::shared_ptr<IEnemyService> service;
    bool disposed = false;
};
