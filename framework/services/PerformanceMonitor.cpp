/*
 * Samples frame timings into a bounded window and turns them, with the memory counters, into the
 * text values of the performance record. Update must run regularly to feed the window; averages
 * and FPS are worked out from it on each read. Memory is read from the counters only when asked
 * for.
 */
#include "framework/services/PerformanceMonitor.h"

#include <charconv>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>

#include "engine/sdk/SdkRegistry.h"

namespace BrelFramework::Fw {

namespace {

// The shortest text that reads back as the same float ("16.6", "0", "60.240963").
std::string MetricText(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

float Mebibytes(std::int64_t bytes) {
    // Whole kibibytes are taken first, dropping any remainder: 1,572,864 bytes become 1536, then
    // 1.5.
    return static_cast<float>(bytes >> 10) * (1.0f / 1024.0f);
}

}  // namespace

void PerformanceMonitor::Initialize(Context*) {
    // The initial 0 gives an average and an FPS of 0 before the first timing. It counts as an
    // entry until newer frames push it out.
    _frameTimes.push_back(0.0f);
}

void PerformanceMonitor::Update() {
    Engine::Sdk::IPerformanceCounters& counters = Engine::Sdk::SdkRegistry::Get().PerformanceCounters();
    counters.CaptureFrameTimings();
    const std::optional<Engine::Sdk::FrameTiming> timing = counters.LatestFrameTiming();
    // Without a timing the last values and the window stay as they are.
    if (!timing) return;
    _cpuFrameTime = static_cast<float>(timing->CpuFrameTimeMs);
    _gpuFrameTime = static_cast<float>(timing->GpuFrameTimeMs);
    _frameTimes.push_back(_cpuFrameTime);
    // One entry is added per update, so removing one is enough to keep the limit.
    if (_frameTimes.size() > static_cast<size_t>(MaxFrameTimeCount)) _frameTimes.pop_front();
}

float PerformanceMonitor::AverageFrameTime() const {
    // Covers reads before Initialize, where the division would be by zero.
    if (_frameTimes.empty()) return 0.0f;
    // Summed in double, as the mean of floats is.
    const double sum = std::accumulate(_frameTimes.begin(), _frameTimes.end(), 0.0);
    return static_cast<float>(sum / static_cast<double>(_frameTimes.size()));
}

float PerformanceMonitor::FPS() const {
    const float average = AverageFrameTime();
    // Derived from CPU frame times alone: an average of 16.6 ms gives about 60.24, and an average
    // of 0 gives 0 instead of a division by zero.
    return average > 0.0f ? 1000.0f / average : 0.0f;
}

float PerformanceMonitor::UsedMemory() const {
    return Mebibytes(Engine::Sdk::SdkRegistry::Get().PerformanceCounters().TotalAllocatedMemory());
}

float PerformanceMonitor::UnusedMemory() const {
    return Mebibytes(Engine::Sdk::SdkRegistry::Get().PerformanceCounters().TotalUnusedReservedMemory());
}

StringDictionary PerformanceMonitor::MakePerformanceLogData() const {
    StringDictionary data;
    data["fps"] = MetricText(FPS());
    data["cpu_frame_time"] = MetricText(CpuFrameTime());
    data["gpu_frame_time"] = MetricText(GpuFrameTime());
    data["average_frame_time"] = MetricText(AverageFrameTime());
    data["used_memory_mb"] = MetricText(UsedMemory());
    data["unused_memory_mb"] = MetricText(UnusedMemory());
    return data;
}

}  // namespace BrelFramework::Fw
