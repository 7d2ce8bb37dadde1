#pragma once

#include <optional>

#include "engine/tween/Tween.h"
#include "game/combat/EnemyAttackMotion.h"

// Snaps to the target in 0.05 s of engine time and rests there two frames, so its collider can report the hit.
class DirectAttackMotion : public EnemyAttackMotion {
public:
    static constexpr float SnapSeconds = 0.05f;
    DirectAttackMotion(Engine::RectTransform* self, Engine::RectTransform* image, Engine::Vector3 target,
                       EnemyAttackPath path, Engine::CancellationToken ct)
        : EnemyAttackMotion(self, image, target, path, std::move(ct)) {
        Initialize();
    }
    ~DirectAttackMotion() override;

protected:
    void OnBegin() override;
    bool Step() override;

private:
    std::optional<Engine::Tween> snap;
    int arrivedFrame = -1;
    bool isFinished = false;
};
