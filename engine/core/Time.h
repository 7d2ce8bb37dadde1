#pragma once

namespace Engine {

// Frame time of the current runtime. The frame's raw delta is clamped to MaximumDeltaTime; the scaled delta is
// that times TimeScale. A change of TimeScale takes effect from the next frame. Inside a fixed step DeltaTime
// returns the fixed step.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);  // negative values clamp to 0
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    // Scaled seconds since start (double where precision matters over long runs).
    static double TimeAsDouble();
    static float TimeSinceStart() { return static_cast<float>(TimeAsDouble()); }
    static double UnscaledTimeAsDouble();
    static float UnscaledTime() { return static_cast<float>(UnscaledTimeAsDouble()); }
    // Real seconds since start, unclamped (the headless host advances it by its fixed step).
    static double RealtimeSinceStartup();
    static int FrameCount();
    static bool InFixedTimeStep();
};

}  // namespace Engine
