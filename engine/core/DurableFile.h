#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

// Files of the player's data folder that must survive a crash or a power cut at any moment, and damaged files that
// must never be lost.
class DurableFile {
public:
    enum class ReadOutcome { Read, Missing, Unreadable, TooLarge };
    struct ReadResult {
        ReadOutcome outcome = ReadOutcome::Missing;
        std::string text;   // the bytes, when read
        std::string error;  // why not, when unreadable
    };

    // Tells a missing file from one that exists but cannot be read (a folder, a FIFO or a device, no permission,
    // an I/O error) and from one larger than `maxSize`, which is not read into memory. Never blocks on what is not
    // a regular file.
    static ReadResult Read(const std::filesystem::path& path, uintmax_t maxSize = uintmax_t{64} << 20);

    // Writes "<path>.tmp", syncs it, renames it over `path` and syncs the folder: a crash leaves the old or the new
    // bytes, never a mix. False with `error` set when anything failed (the old file is then untouched).
    static bool WriteReplace(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string& error);
    static bool WriteReplace(const std::filesystem::path& path, std::string_view text, std::string& error);
    // Writes and syncs one file (no rename).
    static bool WriteSynced(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string& error);
    // Makes renames in `folder` durable.
    static bool SyncFolder(const std::filesystem::path& folder, std::string& error);

    // Moves `path` to "<path>.<label>.<UTC time>" (with a counter when that name is taken) without ever replacing
    // an existing file. The new path, or none with `error` set; none and no error when there was nothing to move.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path, std::string_view label,
                                                          std::string& error);

    // Copies `path` to "<path>.<label>.<UTC time>" (with a counter when that name is taken), synced, never
    // replacing an existing file; the original stays. The copy's path, or none with `error` set; none and no error
    // when there was nothing to copy.
    static std::optional<std::filesystem::path> KeepCopy(const std::filesystem::path& path, std::string_view label,
                                                         std::string& error);

    // Creates the folder when needed and checks that a file can be written and synced in it.
    static bool CheckWritableFolder(const std::filesystem::path& folder, std::string& error);
};

}  // namespace Engine
