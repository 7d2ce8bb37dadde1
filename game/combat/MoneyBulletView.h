#pragma once

#include <functional>
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

// One coin of the ring: pops out of a defeated enemy, bounces down to the landing line and flies into the box,
// all on the effect clock.
class MoneyBulletView : public Engine::Component {
public:
    static constexpr float PopDistance = 0.8f;
    static constexpr float PopSeconds = 0.5f;
    static constexpr float RestSeconds = 0.25f;
    static constexpr float FlightSpeed = 10.0f;

    MoneyBulletView() = default;
    MoneyBulletView(const MoneyBulletView& other)
        : Component(other), _selfTransform(other._selfTransform), _icon(other._icon) {}

    void SetParts(Engine::RectTransform* selfTransform, Engine::Image* icon) {
        _selfTransform = selfTransform;
        _icon = icon;
    }
    void SetIconSprite(std::shared_ptr<Engine::Sprite> sprite) {
        if (_icon) _icon->SetSprite(std::move(sprite));
    }
    bool IsShooting() const { return isShooting; }

    // A cancelled flight stops where it is and never calls `onReachedGoal`.
    Engine::Task<void> ShootAsync(Engine::Vector3 start, Engine::Vector3 landing, Engine::Vector3 goal,
                                  std::function<void()> onReachedGoal, Engine::CancellationToken ct);

    void Awake() override;

private:
    static Engine::Task<void> Run(Engine::Ref<MoneyBulletView> self, Engine::Vector3 start, Engine::Vector3 landing,
                                  Engine::Vector3 goal, std::function<void()> onReachedGoal,
                                  Engine::CancellationToken ct);
    static Engine::Task<void> DropAsync(Engine::Ref<MoneyBulletView> self, Engine::Vector3 landing,
                                        Engine::CancellationToken ct);

    Engine::Ref<Engine::RectTransform> _selfTransform;
    Engine::Ref<Engine::Image> _icon;
    bool isShooting = false;
};
