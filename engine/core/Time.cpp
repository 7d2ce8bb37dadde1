/*
 * Gives access to the current runtime's clock, which is looked up on every call. The deltas and
 * the scaled time switch to their fixed values while a fixed step runs; unscaled time, real time
 * and the frame count do not.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace Engine {

namespace {
TimeState& T() {
    return Runtime::Current().TimeData();
}
}  // namespace

float Time::DeltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // The step always stays positive: 0, a negative value or NaN fails the comparison and becomes
    // 0.0001.
    T().fixedDeltaTime = seconds > 0.0001f ? seconds : 0.0001f;
}
float Time::TimeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    T().timeScale = scale > 0.0f ? scale : 0.0f;
}
float Time::MaximumDeltaTime() {
    return T().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    T().maximumDeltaTime = seconds > 0.0f ? seconds : 0.0f;
}
double Time::TimeAsDouble() {
    return T().inFixedStep ? T().fixedTime : T().time;
}
double Time::UnscaledTimeAsDouble() {
    return T().unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return T().realtime;
}
int Time::FrameCount() {
    return T().frameCount;
}
bool Time::InFixedTimeStep() {
    return T().inFixedStep;
}

}  // namespace Engine
