/*
 * Gives each test a fresh temporary folder as the engine's persistent data path, so file-backed
 * SDK code can be fed and inspected without touching other data. Helpers read and write files
 * there by name.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "support/EngineFixture.h"

namespace Testing {

// An engine fixture with its own empty data folder, removed afterwards.
class SdkFixture : public EngineFixture {
protected:
    SdkFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vessin-sdk-XXXXXX").string();
        // mkdtemp creates the folder and replaces the X characters in place, so `pattern` holds
        // the real path only after this call.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        dataDir = pattern;
        Engine::Application::SetPersistentDataPath(dataDir.string());
    }
    ~SdkFixture() override {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, which matters inside
        // a destructor.
        std::filesystem::remove_all(dataDir, ec);
    }

    std::string ReadData(const std::string& name) const {
        std::ifstream in(dataDir / name);
        // A missing file reads as an empty string, the same as an empty one.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void WriteData(const std::string& name, const std::string& text) const { std::ofstream(dataDir / name) << text; }
    // Runs frames until `condition` holds; false after `maxFrames`.
    template <class F>
    bool FramesUntil(F&& condition, int maxFrames = 600) {
        return host->RunUntil(std::forward<F>(condition), maxFrames);
    }

    std::filesystem::path dataDir;
};

}  // namespace Testing
