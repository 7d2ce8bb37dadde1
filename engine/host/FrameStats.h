#pragma once

#include <optional>

#include "engine/core/Runtime.h"

namespace Engine {

// One finished frame as the host measured it, in milliseconds.
struct FrameTimes {
    // The frame's own work: input, the engine's step and drawing, without waiting for the display.
    double cpuFrameTime = 0.0;
    // SDL's renderer has no GPU timer: always 0.
    double gpuFrameTime = 0.0;
    // From the start of the frame to the start of the next one.
    double frameTime = 0.0;
};

// The latest frame timings, for the performance monitor. None until the host finished a first frame.
class FrameStats : public RuntimeService {
public:
    static FrameStats& Get() { return Runtime::Current().GetService<FrameStats>(); }

    std::optional<FrameTimes> Latest() const { return _latest; }
    void Record(const FrameTimes& record) { _latest = record; }

private:
    std::optional<FrameTimes> _latest;
};

}  // namespace Engine
