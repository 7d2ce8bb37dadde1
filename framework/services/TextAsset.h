#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace BrelFramework::Fw {

// A text file as the asset system hands it out (a licence text, a notice).
struct TextAsset {
    std::string text;

    // The file's bytes as they are; none (error logged) when it cannot be read.
    static std::shared_ptr<TextAsset> Load(const std::filesystem::path& path);
};

}  // namespace BrelFramework::Fw
