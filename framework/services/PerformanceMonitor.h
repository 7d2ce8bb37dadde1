#pragma once

#include <deque>

#include "framework/core/Dictionary.h"
#include "framework/core/ManagerBase.h"

namespace BrelFramework::Fw {

// Samples the engine's frame timings every frame and keeps the last few CPU frame times, for the frame rate,
// the average frame time and the periodic performance log.
class PerformanceMonitor : public ManagerBase {
public:
    static constexpr int MaxFrameTimeCount = 10;

    std::vector<std::type_index> GetInstanceTypes() override { return TypesOf<PerformanceMonitor>(); }
    // Seeds the history with one 0, so it is never empty.
    void Initialize(Context* context) override;
    void Update() override;

    // Milliseconds: the mean of the history.
    float AverageFrameTime() const;
    // 1000 / AverageFrameTime, or 0 while that mean is 0.
    float FPS() const;
    // Milliseconds, of the latest captured frame.
    float CpuFrameTime() const { return _cpuFrameTime; }
    float GpuFrameTime() const { return _gpuFrameTime; }
    // Mebibytes.
    float UsedMemory() const;
    float UnusedMemory() const;

    // The six figures above as texts, for the performance log (callers add their own entries).
    StringDictionary MakePerformanceLogData() const;

private:
    float _cpuFrameTime = 0.0f;
    float _gpuFrameTime = 0.0f;
    std::deque<float> _frameTimes;
};

}  // namespace BrelFramework::Fw
