/*
 * Flies one coin as a coroutine: Run shows it, awaits DropAsync for the pop, fall and rest, then
 * moves it straight to the goal, reports the arrival and hides it. The shooting view reads
 * isShooting to tell whether the coin is free. The tweens and the flight advance by the effect
 * clock, and each wait takes the caller's cancellation token.
 */
#include "game/combat/MoneyBulletView.h"

#include <cmath>

#include "engine/async/Async.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/battle_shared/GameClocks.h"
#include "game/services/ProgressTimer.h"

void MoneyBulletView::Awake() {
    // A coin stays hidden until Run activates it.
    GetGameObject()->SetActive(false);
}

Engine::Task<void> MoneyBulletView::ShootAsync(Engine::Vector3 start, Engine::Vector3 landing, Engine::Vector3 goal,
                                               std::function<void()> onReachedGoal, Engine::CancellationToken ct) {
    // Run is static and takes a Ref, so the coroutine can test after a wait whether the coin still
    // exists.
    return Run(this, start, landing, goal, std::move(onReachedGoal), std::move(ct));
}

Engine::Task<void> MoneyBulletView::Run(Engine::Ref<MoneyBulletView> self, Engine::Vector3 start,
                                        Engine::Vector3 landing, Engine::Vector3 goal,
                                        std::function<void()> onReachedGoal, Engine::CancellationToken ct) {
    self->isShooting = true;
    self->GetGameObject()->SetActive(true);
    // Held as a reference: the coin can be destroyed while it flies (the token is its shooter's).
    const Engine::Ref<Engine::Transform> t = self->_selfTransform ? self->_selfTransform.Get() : self->GetTransform();
    t->SetPosition(start);
    t->SetLocalScale(Engine::Vector3::One());

    Engine::Task<void> drop = DropAsync(self, landing, ct);
    co_await drop;

    if (t) {
        const Engine::Vector3 from = t->Position();
        // Constant speed, measured from where the drop ended: 5 units at FlightSpeed 10 take 0.5
        // seconds. A coin already on the goal gets 0 and skips the timer.
        const float duration = Engine::Vector3::Distance(from, goal) / FlightSpeed;
        if (duration > 0.0f) {
            std::shared_ptr<ProgressTimer> timer = ProgressTimer::Start(
                duration, ct,
                [t, from, goal](float r) {
                    // A straight blend: r = 0 gives from, 0.5 the midpoint and 1 the goal.
                    if (t) t->SetPosition(from + (goal - from) * r);
                },
                [t, goal] {
                    if (t) t->SetPosition(goal);
                },
                [] { return GameClocks::EffectClock().DeltaTime(); });
            // A raw pointer will do for the wait, because timer stays in this coroutine's frame
            // and keeps the object alive until the wait ends.
            ProgressTimer* running = timer.get();
            auto flight = Engine::Async::WaitWhile([running] { return running->IsRunning(); }, ct);
            co_await flight;
        }
    }
    // A coin destroyed on its way still settles its drop, so that none stays pending.
    if (t) t->SetPosition(goal);

    // isShooting is still true here, so a shot started from inside the callback can't take this
    // coin.
    if (onReachedGoal) onReachedGoal();
    if (!self) co_return;
    self->GetGameObject()->SetActive(false);
    self->isShooting = false;
}

Engine::Task<void> MoneyBulletView::DropAsync(Engine::Ref<MoneyBulletView> self, Engine::Vector3 landing,
                                              Engine::CancellationToken ct) {
    Engine::Transform* t = self->_selfTransform ? self->_selfTransform.Get() : self->GetTransform();
    const Engine::Vector3 p = t->Position();
    // The angle is measured from straight up, with sine on x and cosine on y: at -30 degrees the
    // 0.8 pop goes 0.4 to the left and about 0.69 up.
    const float angle = static_cast<float>(Engine::Random::Range(-30, 30)) * Engine::Mathf::Deg2Rad;
    const Engine::Vector3 peak =
        p + Engine::Vector3{PopDistance * std::sin(angle), PopDistance * std::cos(angle), 0.0f};
    // Keeps the peak's x so the coin falls straight down; only height and depth come from the
    // landing point.
    const Engine::Vector3 land{peak.x, landing.y, landing.z};

    Engine::Sequence sequence = Engine::Tweens::CreateSequence();
    sequence.Append(Engine::Tweens::Move(t, peak, PopSeconds).SetEase(Engine::Ease::OutQuad));
    // The height in units serves as the duration in seconds: a peak 1.5 above the line takes 1.5
    // seconds to come down, bounces included.
    sequence.Append(Engine::Tweens::Move(t, land, std::fabs(peak.y - landing.y)).SetEase(Engine::Ease::OutBounce));
    // Manual mode leaves the stepping to the loop below, which feeds in the effect clock's time.
    sequence.SetUpdate(Engine::UpdateType::Manual);
    // Linked to the coin's object, because the tweens work on a raw transform pointer that they
    // mustn't outlive.
    sequence.SetLink(self->GetGameObject());
    while (sequence.IsActive() && !sequence.IsComplete()) {
        sequence.ManualUpdate(GameClocks::EffectClock().DeltaTime(), GameClocks::EffectClock().UnscaledDeltaTime());
        auto frame = Engine::Async::NextFrame(ct);
        co_await frame;
    }
    auto rest = Engine::Async::Delay(RestSeconds, ct);
    co_await rest;
}
