#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Sdk {

// The stand-ins' files in the player's data folder.
class SdkFiles {
public:
    // The full path of `fileName` in the data folder; empty when no data folder is set or the name is not a plain
    // file name (names come from settings and must not reach outside the folder).
    static std::string DataFilePath(std::string_view fileName);
    // Appends one compact JSON line; false (with a warning) when it cannot be written.
    static bool AppendJsonLine(std::string_view fileName, const nlohmann::json& line);
    // Writes and syncs a temporary file and renames it over the old one, so a crash or a power cut leaves either
    // the old or the new text.
    static bool WriteAtomic(const std::string& path, std::string_view text);
    // The file's text; none when it is missing or cannot be read. A file that exists but cannot be read (a FIFO,
    // a folder, no permission) sets `error` naming it, or is logged as an error without one; it never blocks.
    static std::optional<std::string> ReadText(const std::string& path, std::string* error = nullptr);
};

}  // namespace Engine::Sdk
