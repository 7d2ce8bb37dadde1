/*
 * Feeds scripted frame timings and memory figures to a performance monitor and checks its averages
 * and the texts it writes for the log. The fixture installs the counters before it creates and
 * initializes the monitor. A scripted timing holds for the following frames until another is set,
 * so a test sets it and then runs as many frames as it needs samples.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/sdk/LocalPerformanceCounters.h"
#include "engine/sdk/SdkRegistry.h"
#include "framework/services/PerformanceMonitor.h"
#include "support/EngineFixture.h"

using namespace BrelFramework::Fw;
using namespace Engine;

namespace {

class PerformanceMonitorTest : public Testing::EngineFixture {
protected:
    PerformanceMonitorTest() {
        auto sdk = std::make_unique<Sdk::LocalPerformanceCounters>();
        counters = sdk.get();
        Sdk::SdkRegistry::Get().Install(std::move(sdk));
        monitor = GameObject::Create("PerformanceMonitor")->AddComponent<PerformanceMonitor>();
        monitor->Initialize(nullptr);
    }
    void Timing(double cpu, double gpu = 0.0) { counters->ScriptFrameTiming(Sdk::FrameTiming{cpu, gpu}); }

    Sdk::LocalPerformanceCounters* counters = nullptr;
    PerformanceMonitor* monitor = nullptr;
};

TEST_F(PerformanceMonitorTest, TheAverageRunsOverTheSeededHistoryOfAtMostTenFrames) {
    EXPECT_EQ(monitor->FPS(), 0.0f) << "only the seeded 0: no division";
    Timing(10.0, 4.0);
    // Gives (0 + 10 + 10 + 10) / 4 = 7.5 ms, because the history starts with one zero sample.
    Frames(3);
    EXPECT_FLOAT_EQ(monitor->AverageFrameTime(), 30.0f / 4.0f) << "the seeded 0 still counts";
    EXPECT_FLOAT_EQ(monitor->CpuFrameTime(), 10.0f);
    EXPECT_FLOAT_EQ(monitor->GpuFrameTime(), 4.0f);
    Timing(16.6);
    // Ten new samples push out the zero and the three of 10 ms. The rate is then 1000 / 16.6,
    // about 60.24.
    Frames(10);
    EXPECT_FLOAT_EQ(monitor->AverageFrameTime(), 16.6f) << "ten samples, the older ones pushed out";
    EXPECT_NEAR(monitor->FPS(), 60.24f, 0.01f);
    Timing(40.0);
    Frames(1);
    // One of ten samples has been replaced: (149.4 + 40) / 10 = 18.94 ms.
    EXPECT_FLOAT_EQ(monitor->AverageFrameTime(), (9 * 16.6f + 40.0f) / 10.0f);
}

TEST_F(PerformanceMonitorTest, WithoutFrameTimingsEverythingStaysZeroAndTheLogStillHasSixEntries) {
    counters->SetTimingsSupported(false);
    // The 1023 spare bytes do not fill a KiB and are cut off, which leaves 3584 KiB, or 3.5 MB.
    counters->ScriptMemory(3 * 1024 * 1024 + 512 * 1024 + 1023, 1024 * 1024);
    Frames(5);
    EXPECT_EQ(monitor->FPS(), 0.0f);
    EXPECT_EQ(monitor->AverageFrameTime(), 0.0f);
    const StringDictionary data = monitor->MakePerformanceLogData();
    std::vector<std::string> keys, values;
    // The keys are compared in iteration order, so the order of the log entries is part of the
    // check.
    for (const auto& [key, value] : data) {
        keys.push_back(key);
        values.push_back(value);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"fps", "cpu_frame_time", "gpu_frame_time", "average_frame_time",
                                              "used_memory_mb", "unused_memory_mb"}));
    EXPECT_EQ(values, (std::vector<std::string>{"0", "0", "0", "0", "3.5", "1"})) << "bytes under a KiB drop";
}

TEST_F(PerformanceMonitorTest, TheLogWritesFloatsInTheirShortestForm) {
    Timing(16.6, 2.25);
    Frames(10);
    const StringDictionary data = monitor->MakePerformanceLogData();
    EXPECT_EQ(data.at("fps"), "60.240963");
    EXPECT_EQ(data.at("cpu_frame_time"), "16.6");
    EXPECT_EQ(data.at("gpu_frame_time"), "2.25");
    EXPECT_EQ(data.at("average_frame_time"), "16.6");
}

}  // namespace
