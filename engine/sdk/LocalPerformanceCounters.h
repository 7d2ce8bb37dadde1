#pragma once

#include <cstdint>
#include <optional>

#include "engine/sdk/IPerformanceCounters.h"
#include "engine/sdk/SdkCallLog.h"

namespace Engine::Sdk {

// Frame timings from our own frame loop (the CPU time is the frame's real duration, the GPU time 0 since the
// desktop renderer reports none) and memory from the C library's allocator.
class LocalPerformanceCounters : public IPerformanceCounters {
public:
    void CaptureFrameTimings() override;
    std::optional<FrameTiming> LatestFrameTiming() const override { return _captured; }
    std::int64_t TotalAllocatedMemory() const override;
    std::int64_t TotalUnusedReservedMemory() const override;

    // ---- test driver
    // Captures give this timing instead of the measured one (none: measured again).
    void ScriptFrameTiming(std::optional<FrameTiming> timing) { _scripted = timing; }
    // A platform without frame timings: captures give none.
    void SetTimingsSupported(bool supported) { _supported = supported; }
    void ScriptMemory(std::int64_t allocated, std::int64_t unusedReserved) { _memory = {allocated, unusedReserved}; }
    const SdkCallLog& CallLog() const { return _calls; }

private:
    struct Memory {
        std::int64_t allocated;
        std::int64_t unused;
    };
    std::optional<FrameTiming> _captured;
    std::optional<FrameTiming> _scripted;
    std::optional<Memory> _memory;
    bool _supported = true;
    SdkCallLog _calls;
};

}  // namespace Engine::Sdk
