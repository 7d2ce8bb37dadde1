#pragma once

#include <cstdint>
#include <optional>

namespace Engine::Sdk {

struct FrameTiming {
    double CpuFrameTimeMs = 0.0;
    double GpuFrameTimeMs = 0.0;
};

// The engine's frame timings and memory counters.
class IPerformanceCounters {
public:
    virtual ~IPerformanceCounters() = default;
    // Takes the timing of the latest finished frame.
    virtual void CaptureFrameTimings() = 0;
    // The captured timing; none when the platform gives no timings or none has been captured yet.
    virtual std::optional<FrameTiming> LatestFrameTiming() const = 0;
    // Bytes in use, and bytes reserved from the system but not in use.
    virtual std::int64_t TotalAllocatedMemory() const = 0;
    virtual std::int64_t TotalUnusedReservedMemory() const = 0;
};

}  // namespace Engine::Sdk
