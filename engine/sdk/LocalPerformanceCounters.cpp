/*
 * Reports frame timing and heap figures, with scripted values taking precedence over measured
 * ones. A timing is a snapshot that stays until the next capture, while memory is read at each
 * call.
 */
#include "engine/sdk/LocalPerformanceCounters.h"

#include <malloc.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Engine::Sdk {

void LocalPerformanceCounters::CaptureFrameTimings() {
    _calls.Record("CaptureFrameTimings");
    if (!_supported) {
        _captured.reset();
        return;
    }
    if (_scripted) {
        _captured = _scripted;
        return;
    }
    // Nothing to report before the first frame has run.
    if (!Runtime::TryCurrent() || Time::FrameCount() == 0) return;
    // Seconds become milliseconds: 0.016 gives 16.
    _captured = FrameTiming{Time::UnscaledDeltaTime() * 1000.0, 0.0};
}

std::int64_t LocalPerformanceCounters::TotalAllocatedMemory() const {
    if (_memory) return _memory->allocated;
    const struct mallinfo2 info = mallinfo2();
    // Large blocks mapped outside the heap are counted separately, so both fields are added.
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

std::int64_t LocalPerformanceCounters::TotalUnusedReservedMemory() const {
    if (_memory) return _memory->unused;
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.fordblks);
}

}  // namespace Engine::Sdk
