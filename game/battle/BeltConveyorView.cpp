/*
 * Passes the scroll time on to the arrows and turns all gears to one shared angle, advanced each
 * frame by the card clock.
 */
#include "game/battle/BeltConveyorView.h"

#include "engine/core/RectTransform.h"
#include "game/battle_shared/GameClocks.h"

void BeltConveyorView::SetArrowScrollTime(float seconds) {
    if (UIObjectScroll* scroll = _arrowScroll.Get()) scroll->SetScrollTime(seconds);
}

// The speed is inversely proportional to the lane time: 1.5 seconds gives the default speed, 3
// seconds half of it.
void BeltConveyorView::SetGearSpeedByLaneMoveTime(float laneMoveTime) {
    // A lane time of 0 would spin the gears infinitely fast: they stand still instead.
    _gearAngleSpeed = laneMoveTime > 0.0f ? 1.5f / laneMoveTime * _defaultGearAngleSpeed : 0.0f;
}

void BeltConveyorView::Update() {
    _gearAngle += _gearAngleSpeed * GameClocks::CardClock().DeltaTime();
    // One subtraction is enough as long as a single frame adds no more than a full turn.
    if (_gearAngle > 360.0f) _gearAngle -= 360.0f;
    for (const Engine::Ref<Engine::RectTransform>& gear : _gearTransforms)
        if (Engine::RectTransform* rect = gear.Get()) rect->SetLocalEulerAngles({0.0f, 0.0f, _gearAngle});
}
