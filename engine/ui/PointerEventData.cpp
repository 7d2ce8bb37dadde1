/*
 * Turns the press time into a hold length on the unscaled clock.
 */
#include "engine/ui/PointerEventData.h"

#include "engine/core/Time.h"

namespace Engine {

float PointerEventData::HeldSeconds() const {
    return pressed ? static_cast<float>(Time::UnscaledTimeAsDouble() - pressTime) : 0.0f;
}

}  // namespace Engine
