#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "game/battle/UIObjectScroll.h"

// The belt under the card lane: arrows that scroll and gears that turn, both on the card clock, at a pace that
// follows the lane's move time.
class BeltConveyorView : public Engine::Component {
public:
    BeltConveyorView() = default;
    BeltConveyorView(const BeltConveyorView& other) = default;

    void SetArrowScroll(UIObjectScroll* scroll) { _arrowScroll = scroll; }
    void SetGearTransforms(std::vector<Engine::Ref<Engine::RectTransform>> gears) {
        _gearTransforms = std::move(gears);
    }
    void SetDefaultGearAngleSpeed(float speed) { _defaultGearAngleSpeed = speed; }
    float GearAngle() const { return _gearAngle; }
    float GearAngleSpeed() const { return _gearAngleSpeed; }

    void SetArrowScrollTime(float seconds);
    void SetGearSpeedByLaneMoveTime(float laneMoveTime);

    void Update() override;

private:
    Engine::Ref<UIObjectScroll> _arrowScroll;
    std::vector<Engine::Ref<Engine::RectTransform>> _gearTransforms;
    float _defaultGearAngleSpeed = 1.0f;
    float _gearAngle = 0.0f;
    float _gearAngleSpeed = 0.0f;
};
