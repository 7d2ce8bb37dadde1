#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Testing {

// A fresh runtime with a headless host for each test; console output only for warnings and errors.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
        runtime = std::make_unique<Engine::Runtime>();
        host = std::make_unique<Engine::HeadlessHost>(*runtime);
    }
    ~EngineFixture() override {
        host.reset();
        runtime.reset();
    }

    void Frames(int n = 1) { host->RunFrames(n); }

    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::HeadlessHost> host;
    Engine::LogCapture log;
};

}  // namespace Testing
