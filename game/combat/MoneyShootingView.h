#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/combat/MoneyBulletView.h"

// Flies the coins of a box from a ring of coin widgets. A drop that finds the ring's next coin still in flight
// is settled at once, without a coin: the box counts on in order and no drop is left pending.
class MoneyShootingView : public Engine::Component {
public:
    MoneyShootingView() = default;
    MoneyShootingView(const MoneyShootingView& other)
        : Component(other), _goalPoint(other._goalPoint), _bullets(other._bullets) {}

    void SetParts(Engine::Transform* goalPoint, std::vector<MoneyBulletView*> bullets);
    // Fills the ring with every coin below this view.
    void Reset();

    void Shoot(Engine::Vector3 start, Engine::Vector3 landing, std::function<void()> onArrived);
    void SetIconSprite(const std::shared_ptr<Engine::Sprite>& sprite);

    int NextIndex() const { return nextIndex; }
    int FlyingCount() const;
    const std::vector<Engine::Ref<MoneyBulletView>>& Bullets() const { return _bullets; }

private:
    void OnBulletReachedGoal();

    Engine::Ref<Engine::Transform> _goalPoint;
    std::vector<Engine::Ref<MoneyBulletView>> _bullets;
    int nextIndex = 0;
    std::function<void()> onArrived;
};
