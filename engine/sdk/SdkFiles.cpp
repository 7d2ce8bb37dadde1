/*
 * Resolves plain file names inside the data folder, and reads, replaces or appends to files,
 * turning failures into return values and log entries.
 */
#include "engine/sdk/SdkFiles.h"

#include <filesystem>
#include <fstream>
#include <set>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/DurableFile.h"
#include "engine/core/Log.h"

namespace Engine::Sdk {

namespace fs = std::filesystem;

std::string SdkFiles::DataFilePath(std::string_view fileName) {
    const std::string& folder = Application::PersistentDataPath();
    // Refusing both kinds of slash and the two dot names keeps the joined path directly inside the
    // folder: "a.json" passes, "../a.json" gives an empty path.
    if (folder.empty() || fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of("/\\") != std::string_view::npos)
        return {};
    return (fs::path(folder) / fs::path(std::string(fileName))).string();
}

bool SdkFiles::AppendJsonLine(std::string_view fileName, const nlohmann::json& line) {
    const std::string path = DataFilePath(fileName);
    if (path.empty()) {
        // Once per file, not once per line.
        static std::set<std::string, std::less<>> warned;
        if (warned.insert(std::string(fileName)).second)
            Log::Warning(fmt::format("SDK log '{}' not written: no data folder", fileName));
        return false;
    }
    // The error code is not looked at: if the folder could not be made, opening the file fails and
    // is reported below.
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // Invalid UTF-8 is replaced, because dump would throw on it by default.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) {
        Log::Warning(fmt::format("SDK log '{}' could not be written", path));
        return false;
    }
    return true;
}

bool SdkFiles::WriteAtomic(const std::string& path, std::string_view text) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::string error;
    if (!DurableFile::WriteReplace(path, text, error)) {
        Log::Warning(fmt::format("Could not replace '{}': {}", path, error));
        return false;
    }
    return true;
}

std::optional<std::string> SdkFiles::ReadText(const std::string& path, std::string* error) {
    // Cleared first, so that after an empty result a caller can tell a missing file (no error
    // text) from an unreadable one. The remote configuration's ReadServer depends on this.
    if (error) error->clear();
    DurableFile::ReadResult read = DurableFile::Read(path);
    if (read.outcome == DurableFile::ReadOutcome::Read) return std::move(read.text);
    // Missing is an ordinary outcome and is not logged.
    if (read.outcome == DurableFile::ReadOutcome::Missing) return std::nullopt;
    const std::string why = fmt::format("'{}' cannot be read: {}", path, read.error);
    if (error)
        *error = why;
    else
        Log::Error(why);
    return std::nullopt;
}

}  // namespace Engine::Sdk
