#pragma once

// The one writer of the engine's time scale. Pause requests win over everything, then normal-speed requests
// (popups over a running battle), then the battle speed the player chose; every change applies at once (the
// engine uses it from the next frame). Its state lives for the whole process.
class GameTimeScale {
public:
    static bool IsPaused() { return _pauseCount > 0; }
    // Opens (true) or closes (false) one pause request; extra closes leave the count at 0.
    static void SetPaused(bool pause);
    static void ClearPause();
    // Not clamped.
    static void SetBaseSpeed(float speed);
    static void PushNormalSpeed();
    // The count is clamped to 0..99 after the decrement.
    static void PopNormalSpeed();
    static void ClearNormalSpeed();

    static float GetDeltaTime();
    static float GetUnscaledDeltaTime();
    static float GetFixedDeltaTime();
    static int GetFrameCount();

    static int PauseCount() { return _pauseCount; }
    static int NormalSpeedCount() { return _normalSpeedCount; }
    static float BaseSpeed() { return _baseSpeed; }

private:
    static void ApplyTimeScale();

    static inline float _deltaTimeScale = 1.0f;
    static inline int _pauseCount = 0;
    static inline float _baseSpeed = 1.0f;
    static inline int _normalSpeedCount = 0;
};
