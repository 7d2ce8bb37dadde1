/*
 * Moves by a tween and uses Step only to wait out the rest after arrival.
 */
#include "game/combat/DirectAttackMotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

DirectAttackMotion::~DirectAttackMotion() {
    // The completion callback captures this object, so the tween must not outlive it.
    if (snap) snap->Kill();
}

void DirectAttackMotion::OnBegin() {
    if (!selfTransform) {
        isFinished = true;
        return;
    }
    Engine::Tween tween = Engine::Tweens::Move(selfTransform.Get(), targetPosition, SnapSeconds);
    tween.OnComplete([this] { arrivedFrame = Engine::Time::FrameCount(); });
    tween.SetLink(selfTransform->GetGameObject());
    snap = tween;
}

bool DirectAttackMotion::Step() {
    // Arrival in frame 100 ends the motion at the first step in frame 102 or later.
    if (!isFinished && arrivedFrame >= 0 && Engine::Time::FrameCount() - arrivedFrame >= 2) isFinished = true;
    return isFinished;
}
