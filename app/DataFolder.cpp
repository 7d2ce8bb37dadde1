/*
 * Tries the candidates in turn and returns the first that fits, only as text: the folder is not
 * created here.
 */
#include "app/DataFolder.h"

#include <cstdlib>
#include <filesystem>

namespace App {

namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one both give null, the latter because its first character is the
// terminator.
const char* AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : nullptr;
}

}  // namespace

std::string DataFolder::Resolve(const std::string& commandLineFolder, std::string& error) {
    if (!commandLineFolder.empty()) {
        std::error_code ec;
        const fs::path absolute = fs::absolute(commandLineFolder, ec);
        if (ec) {
            error = "the data folder '" + commandLineFolder + "' cannot be made absolute: " + ec.message();
            return {};
        }
        // Resolves dots by text alone, without following links: "/a/../b" becomes "/b".
        return absolute.lexically_normal().string();
    }
    if (const char* xdg = AbsoluteEnv("XDG_DATA_HOME")) return (fs::path(xdg) / "vessin").string();
    if (const char* home = AbsoluteEnv("HOME")) return (fs::path(home) / ".local/share/vessin").string();
    error =
        "there is no place for the player's data: neither XDG_DATA_HOME nor HOME is set to an absolute path. "
        "Name a folder with --data-dir DIR";
    return {};
}

}  // namespace App
