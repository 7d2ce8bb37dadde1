/*
 * Drives one enemy on screen from spawn to death. Construction places the view on the lane and
 * subscribes to the model; from then on the model's state decides what happens: Move starts a
 * coroutine, its normal end sets DirectAttack for the moving kinds, and HpZero cancels the
 * movement. The frame stream runs beside that, copying the view's centre into the model and
 * counting a freeze down. Both sides meet in moveTimeScale, which a freeze sets to 0 so that
 * movement timers stand still.
 */
#include "game/combat/EnemyPresenter.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/async/Async.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/PooledFunction.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Random.h"
#include "engine/reactive/AddTo.h"
#include "engine/reactive/EveryUpdate.h"
#include "game/app/ApplicationManager.h"
#include "game/battle_shared/GameClocks.h"
#include "game/combat/CombatArithmetic.h"
#include "game/master/MasterManager.h"
#include "game/services/CollectionUtil.h"
#include "game/services/EasingFunctions.h"
#include "game/services/ProgressTimer.h"
#include "game/services/StringParseUtility.h"

EnemyPresenter::EnemyPresenter(Engine::Ref<EnemyView> view, std::shared_ptr<EnemyModel> model,
                               std::shared_ptr<EnemyInitParam> param, std::shared_ptr<ICardActivationCount> lane,
                               Engine::Ref<IMainCanvas> canvas, std::shared_ptr<IEnemyService> service)
    : param(std::move(param)),
      view(std::move(view)),
      model(std::move(model)),
      lane(std::move(lane)),
      service(std::move(service)) {
    const MasterManager* masters =
        ApplicationManager::Instance() ? ApplicationManager::Instance()->MasterManager() : nullptr;
    // The row carried by param is the fallback when the application, its masters or the ID cannot
    // be found. Either way the row is copied, so the movement coroutines can keep references into
    // it for as long as they hold the presenter.
    const EnemyMasterRow* found = masters ? masters->EnemyMaster()->GetRow(this->param->Row().ID, true) : nullptr;
    row = found ? *found : this->param->Row();
    Setup(canvas.Get());
}

EnemyPresenter::~EnemyPresenter() {
    Dispose();
}

// Hundreds run one after another each frame, each reading the presenter, its view's centre and its model's
// position, all spread over memory: the frame stream's walk asks for them in steps ahead of the call.
struct EnemyPresenter::FrameFollow {
    EnemyPresenter* self;

    void operator()(long long) const { self->OnFrame(); }
    void PrefetchForCall(int step) const noexcept {
        // Each step follows pointers that an earlier step has asked for: the presenter's fields,
        // then the view and model they point to, then the centre and position inside those, then
        // the centre's parent. In another order a step would wait for the very memory it should
        // have fetched ahead.
        switch (step) {
            case 0:
                // Covers 128 bytes from view onwards, so it depends on the header keeping model,
                // lastPosition and the freeze countdown right behind view; a large field put
                // between them would push them out of this range.
                Engine::PrefetchBytes<2 * 64>(&self->view);
                break;
            case 1:
                self->view.Prefetch<4 * 64>();
                Engine::PrefetchBytes<2 * 64>(self->model.get());
                break;
            case 2:
                if (const EnemyView* v = self->view.Get()) v->PrefetchCentre();
                if (self->model) self->model->Position().Prefetch();
                break;
            case 3:
                if (const EnemyView* v = self->view.Get()) v->PrefetchCentreParent();
                break;
            default:
                break;
        }
    }
};

// Parenting comes first because the local positions set below are relative to the parent. The
// subscriptions come last, so a value from the model reaches a view that already has its scale and
// callbacks.
void EnemyPresenter::Setup(IMainCanvas* canvas) {
    EnemyView& v = *view;
    Engine::Transform* self = v.GetTransform();
    if (Engine::RectTransform* root = param->Root()) self->SetParent(root, false);

    const float x = static_cast<float>(Engine::Random::Range(-row.PosXRangeFront, row.PosXRangeBack));
    self->SetLocalPosition({x, param->LaneHeight(), self->LocalPosition().z});
    // A direct position replaces the random x and the lane height. The view's root offset is then
    // taken off: with the anchor at local x 300 and the root at -20, the view goes to 320 and its
    // root lands on 300.
    if (Engine::RectTransform* direct = param->DirectPos()) {
        self->SetPosition(direct->Position());
        Engine::Vector3 local = self->LocalPosition();
        local.x -= v.RootLocalPosition().x;
        self->SetLocalPosition(local);
    }

    std::string spawnEffect = param->IsSpawn() ? row.SpawnEnemyEffectLabel : std::string();
    Engine::Vector3 playerPosition{};
    if (canvas)
        if (Engine::RectTransform* player = canvas->GetLocator(LocatorKind::Player))
            playerPosition = player->Position();
    v.SetEnemyScale(row.Scale);
    EnemyModel* m = model.get();
    v.Setup(
        model->DamageableId(), model->EnemyId(), [this](const AttackData::Ptr& data) { OnDamaged(data); },
        playerPosition, [m] { m->SetDead(); }, std::move(spawnEffect));

    // A failure here costs only the drawing order. It is caught so that the subscriptions below
    // are still made; without them the enemy would neither move nor die.
    try {
        if (Engine::RectTransform* root = param->Root()) InsertInDrawOrder(*root, v);
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("Enemy draw order: ") + e.what());
    }

    // The subscriptions belong to the view's component and end with it, not in Dispose. The
    // callbacks capture the presenter as a plain pointer and do not keep it alive.
    const Engine::Component* owner = &v;
    Engine::AddTo(model->State().Subscribe([this](EnemyState s) { OnEnemyStateChanged(s); }), owner);
    Engine::AddTo(model->HpRate().Subscribe([this, m](float rate) {
        if (view) view->SetHpGauge(CombatArithmetic::Truncate(m->GetHp()), rate, true);
    }),
                  owner);
    // This is where moveTimeScale changes, so a thaw has to come through the model too: Tick calls
    // ClearFrozen, and movement resumes once a value of 0 or less arrives here.
    Engine::AddTo(model->FrozenTime().Subscribe([this](float value) {
        moveTimeScale = value > 0.0f ? 0.0f : 1.0f;
        frozenTimeLeft = value;
        if (view) view->SetFrozenVisible(value > 0.0f);
    }),
                  owner);
    Engine::AddTo(model->IsHpGaugeVisible().Subscribe([this](bool visible) {
        if (view) view->SetHpGaugeVisible(visible);
    }),
                  owner);
    Engine::AddTo(model->IsBoss().Subscribe([this](bool boss) {
        if (boss && view) view->SetBoss();
    }),
                  owner);
    Engine::AddTo(Engine::UpdateAsObservable(owner).Subscribe(FrameFollow{this}), owner);
}

void EnemyPresenter::OnFrame() {
    if (!view) return;
    const Engine::Vector3 center = view->CenterPosition();
    // hasPosition makes the first frame write even if the centre equals the default lastPosition.
    // After that, an enemy that stands still costs a comparison and no model update.
    if (!hasPosition || center != lastPosition) {
        hasPosition = true;
        lastPosition = center;
        model->SetPosition(center);
    }
    Tick();
}

// Example: enemies at y 300, 200, 100 and the new view at 150 as the last child. The halving looks
// at 100 (lower, hi = 2), then at 200 (not lower, lo = 2), and the view moves to index 2, between
// 200 and 100. An equal height counts as not lower, so a newcomer goes behind its equals.
void EnemyPresenter::InsertInDrawOrder(Engine::Transform& root, EnemyView& view) {
    const float y = view.PriorityPosition().y;
    Engine::Transform* self = view.GetTransform();
    const int count = root.ChildCount();
    // The enemy at or after `from` (before `to`), other than this one; its index, or `to` where there is none.
    const auto enemyFrom = [&](int from, int to, EnemyView*& found) {
        for (int i = from; i < to; ++i) {
            Engine::Transform* child = root.GetChild(i);
            if (child == self) continue;
            if ((found = child->GetGameObject()->GetComponent<EnemyView>())) return i;
        }
        found = nullptr;
        return to;
    };
    // Every enemy came in this way, so they stand highest first: the first one that stands lower is found by
    // halving, with a few looks at a crowd of hundreds instead of a look at each (every spawn did that).
    int lo = 0;
    int hi = count;
    // Children without an EnemyView are stepped over, so the probe can land beyond mid. If nothing
    // is left up to hi, the upper part holds no enemy and is dropped whole. Each branch shrinks
    // the range, so the loop ends.
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        EnemyView* other = nullptr;
        const int at = enemyFrom(mid, hi, other);
        if (!other)
            hi = mid;
        else if (other->PriorityPosition().y < y)
            hi = at;
        else
            lo = at + 1;
    }
    EnemyView* lower = nullptr;
    // lo may stand on this view itself or on a child that is no enemy, so the actual neighbour is
    // looked up once more from there.
    const int i = enemyFrom(lo, count, lower);
    if (!lower) {
        self->SetAsLastSibling();
        return;
    }
    // Before the first one that stands lower; removing the view from its place first shifts that index.
    self->SetSiblingIndex(self->GetSiblingIndex() < i ? i - 1 : i);
}

void EnemyPresenter::Dispose() {
    if (disposed) return;
    // Set before anything else, so the destructor or a nested call finds the work done, and a
    // state change arriving from here on does not touch the disposed token source.
    disposed = true;
    tokenSource.Cancel();
    tokenSource.Dispose();
    model->Dispose();
}

float EnemyPresenter::DeltaTime() const {
    return GameClocks::CombatClock().DeltaTime() * moveTimeScale;
}

void EnemyPresenter::Tick() {
    if (frozenTimeLeft <= 0.0f) return;
    // Uses the bare clock and not DeltaTime(), which is 0 during a freeze: the countdown would
    // never move and the enemy would stay frozen.
    frozenTimeLeft -= GameClocks::CombatClock().DeltaTime();
    if (frozenTimeLeft <= 0.0f) model->ClearFrozen();
}

void EnemyPresenter::OnDamaged(const AttackData::Ptr& data) {
    if (data) model->ApplyEnemyDamage(*data);
}

void EnemyPresenter::OnLungeHit() {
    model->RequestDirectAttack();
}

void EnemyPresenter::OnEnemyStateChanged(EnemyState state) {
    switch (state) {
        case EnemyState::Move:
            // The coroutine shares ownership, so the presenter outlives the movement.
            // shared_from_this needs an existing shared owner, so Move must not arrive while the
            // constructor is still running.
            if (!disposed) MoveAsync(shared_from_this(), tokenSource.Token()).Forget();
            break;
        case EnemyState::DirectAttack:
            if (view) view->DirectAttackAsync(model->EnemyId(), [this] { OnLungeHit(); });
            break;
        case EnemyState::HpZero:
            // Stops the walk before the death is shown, so no later step moves the view. The
            // source is not renewed: a Move after this would start with a cancelled token.
            if (!disposed) tokenSource.Cancel();
            if (view) view->Dead();
            break;
        default:
            break;
    }
}

// Setting DirectAttack comes back through the State subscription to OnEnemyStateChanged, which
// starts the lunge. The two stop kinds hold their place and do not go on to a lunge.
Engine::Task<void> EnemyPresenter::MoveAsync(std::shared_ptr<EnemyPresenter> self, Engine::CancellationToken ct) {
    switch (self->row.MovementType) {
        case EnemyMoveKind::Ground: {
            Engine::Task<void> move = MoveGroundAsync(self, ct);
            co_await move;
            self->model->SetState(EnemyState::DirectAttack);
            break;
        }
        case EnemyMoveKind::Sky: {
            Engine::Task<void> move = MoveSkyAsync(self, ct);
            co_await move;
            self->model->SetState(EnemyState::DirectAttack);
            break;
        }
        case EnemyMoveKind::GroundStop:
        case EnemyMoveKind::SkyStop: {
            Engine::Task<void> hold = HoldPositionAsync(self, ct);
            co_await hold;
            break;
        }
    }
}

Engine::Task<void> EnemyPresenter::StartDelayAsync(Engine::CancellationToken ct) {
    // Whole milliseconds turned into seconds: a draw of 1250 waits 1.25 s. Each enemy draws its
    // own, so a group does not set off in step.
    auto delay = Engine::Async::Delay(static_cast<float>(Engine::Random::Range(0, 2000)) / 1000.0f, ct);
    co_await delay;
}

Engine::Task<void> EnemyPresenter::RunTimerAsync(std::shared_ptr<EnemyPresenter> self, float duration,
                                                 Engine::PooledFunction<void(float)> onProgress,
                                                 Engine::CancellationToken ct) {
    if (duration <= 0.0f) {
        if (onProgress) onProgress(1.0f);
        co_return;
    }
    EnemyPresenter* raw = self.get();
    // The timer asks the presenter for its delta, so progress halts while frozen and goes on from
    // the same point. self and timer stay in this coroutine until the wait ends, which keeps both
    // raw pointers valid.
    std::shared_ptr<ProgressTimer> timer =
        ProgressTimer::Start(duration, ct, std::move(onProgress), nullptr, [raw] { return raw->DeltaTime(); });
    ProgressTimer* running = timer.get();
    auto wait = Engine::Async::WaitWhile([running] { return running->IsRunning(); }, ct);
    co_await wait;
}

float EnemyPresenter::TravelDistance() const {
    const float startX = param->StartAnchor() ? param->StartAnchor()->LocalPosition().x : 0.0f;
    const float endX = param->EndAnchor() ? param->EndAnchor()->LocalPosition().x : 0.0f;
    // The view's local x counts from the start anchor: start 900, view 50 and end -700 give |-700
    // - 950| = 1650. The result has no sign, and the movers subtract it from x. A missing anchor
    // counts as 0.
    return std::fabs(endX - (startX + view->GetTransform()->LocalPosition().x));
}

Engine::Task<void> EnemyPresenter::MoveGroundAsync(std::shared_ptr<EnemyPresenter> self, Engine::CancellationToken ct) {
    Engine::Task<void> startDelay = StartDelayAsync(ct);
    co_await startDelay;
    const EnemyMasterRow& row = self->row;
    const int steps = Engine::Random::Range(row.MoveCountMin, row.MoveCountMax);
    // No steps means no walk and no division by zero; MoveAsync then goes straight to the direct
    // attack.
    if (steps <= 0) co_return;
    const float stepLength = self->TravelDistance() / static_cast<float>(steps);
    Engine::Transform* t = self->view->GetTransform();
    for (int i = 0; i < steps; ++i) {
        const Engine::Vector3 start = t->LocalPosition();
        const Engine::Vector3 end{start.x - stepLength, start.y, start.z};
        const EasingType easeX = row.MoveXEasingType;
        const EasingType easeY = row.MoveYEasingType;
        const float jump = row.JumpHeight;
        Engine::PooledFunction<void(float)> hop = [t, start, end, easeX, easeY, jump](float r) {
            // Lands on the exact end. The next hop starts from the position read back, so a
            // remainder from the sine or the easing would add up from hop to hop.
            if (r >= 1.0f) {
                t->SetLocalPosition(end);
                return;
            }
            t->SetLocalPosition({start.x + (end.x - start.x) * EasingFunctions::Evaluate(r, easeX),
                                 start.y + (end.y - start.y) * EasingFunctions::Evaluate(r, easeY) +
                                     std::sin(r * Engine::Mathf::PI) * jump,
                                 start.z + (end.z - start.z) * r});
        };
        Engine::Task<void> move = RunTimerAsync(self, row.MoveTime, std::move(hop), ct);
        co_await move;
        // One roll per landing. The pause after it also follows the last hop, so the lunge waits
        // for it as well.
        self->RollLongRangeAttack();
        auto interval = Engine::Async::Delay(row.MoveInterval, ct);
        co_await interval;
    }
}

Engine::Task<void> EnemyPresenter::MoveSkyAsync(std::shared_ptr<EnemyPresenter> self, Engine::CancellationToken ct) {
    Engine::Task<void> startDelay = StartDelayAsync(ct);
    co_await startDelay;
    const EnemyMasterRow& row = self->row;
    Engine::Transform* t = self->view->GetTransform();
    const Engine::Vector3 start = t->LocalPosition();
    const Engine::Vector3 end{start.x - self->TravelDistance(), start.y, start.z};
    EnemyPresenter* raw = self.get();
    const float moveTime = row.MoveTime;
    const float interval = row.LongRangeAttackInterval;
    auto rolls = Engine::MakePooledShared<int>(0);
    Engine::PooledFunction<void(float)> glide = [raw, t, start, end, moveTime, interval, rolls](float r) {
        if (interval > 0.0f) {
            // Counts whole intervals passed: with a moveTime of 10 and an interval of 3, r = 0.65
            // gives 6.5 / 3, so k = 2. A long frame that passes two marks still rolls once. The
            // counter is shared because it must survive from call to call.
            const int k = CombatArithmetic::Truncate(moveTime * r / interval);
            if (k > *rolls) {
                *rolls = k;
                raw->RollLongRangeAttack();
            }
        }
        t->SetLocalPosition(start + (end - start) * r);
    };
    Engine::Task<void> move = RunTimerAsync(self, moveTime, std::move(glide), ct);
    co_await move;
    auto wait = Engine::Async::Delay(row.MoveInterval, ct);
    co_await wait;
}

Engine::Task<void> EnemyPresenter::HoldPositionAsync(std::shared_ptr<EnemyPresenter> self,
                                                     Engine::CancellationToken ct) {
    auto callIns = std::make_shared<std::vector<int>>(StringParseUtility::ParseIdCountList(self->row.SpawnEnemies, 20));
    CollectionUtil::Shuffle(*callIns);
    Engine::Task<void> startDelay = StartDelayAsync(ct);
    co_await startDelay;
    const EnemyMasterRow& row = self->row;
    // nextCall is the elapsed time of the next call-in, and a negative value means none is
    // planned. nextId walks the shuffled list once, so each entry is called at most once.
    struct Hold {
        // Summed from the frames' deltas: r x 99999 in single precision loses about a twentieth of each frame.
        double elapsed = 0.0;
        int rolls = 0;
        float nextCall = -1.0f;
        size_t nextId = 0;
    };
    auto hold = Engine::MakePooledShared<Hold>();
    if (row.SpawnEnemyIntervalMin > 0.0f)
        hold->nextCall = Engine::Random::Range(row.SpawnEnemyIntervalMin, row.SpawnEnemyIntervalMax);
    EnemyPresenter* raw = self.get();
    Engine::PooledFunction<void(float)> step = [raw, hold, callIns, ct](float) {
        const EnemyMasterRow& row = raw->row;
        hold->elapsed += raw->DeltaTime();
        const float t = static_cast<float>(hold->elapsed);
        if (row.LongRangeAttackInterval > 0.0f) {
            const int k = CombatArithmetic::Truncate(t / row.LongRangeAttackInterval);
            if (k > hold->rolls) {
                hold->rolls = k;
                raw->RollLongRangeAttack();
            }
        }
        if (hold->nextCall < 0.0f || t < hold->nextCall || hold->nextId >= callIns->size()) return;
        // A template without call-in anchors calls nobody in.
        if (!raw->view || raw->view->EnemySpawnTransforms().empty()) {
            hold->nextCall = -1.0f;
            return;
        }
        const auto& anchors = raw->view->EnemySpawnTransforms();
        const int i = Engine::Random::Range(0, static_cast<int>(anchors.size()));
        const int id = (*callIns)[hold->nextId++];
        // Called in as a normal enemy that moves at once from the chosen anchor. It gets this
        // enemy's token, so the caller's death also cancels a call-in that is still loading.
        raw->service->SpawnEnemyAsync(id, false, true, anchors[static_cast<size_t>(i)], ct).Forget();
        // Counted from now, not from the missed due time: due at 4, run at 4.02 and a draw of 3.5
        // give 7.52. At most one enemy is called per frame.
        hold->nextCall = t + Engine::Random::Range(row.SpawnEnemyIntervalMin, row.SpawnEnemyIntervalMax);
    };
    // HoldDuration is nearly 28 hours of combat time, so in practice the hold ends through
    // cancellation.
    Engine::Task<void> run = RunTimerAsync(self, HoldDuration, std::move(step), ct);
    co_await run;
}

void EnemyPresenter::RollLongRangeAttack() {
    if (!lane || lane->ActivationCount() == 0) return;
    // With a percentage of 30 the draws 0 to 29 pass; 0 turns the attack off. An empty lane has
    // already returned above, without a draw.
    if (Engine::Random::Range(0, 100) < row.LongRangeAttackPercent) model->RequestLongRangeAttack();
}
