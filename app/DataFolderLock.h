#pragma once

#include <string>

namespace App {

// Holds the player's data folder for this run: an advisory lock (flock) on "vessin.lock" in it, so that a second
// game on the same folder finds it held instead of racing the first one's saves. The kernel lets go of the lock
// when the process ends, however it ends; the file itself stays.
class DataFolderLock {
public:
    static constexpr const char* FileName = "vessin.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // False, with `error` saying so, only when another process holds the folder. A folder where no lock file can
    // be made is not held by anyone: the store then reports that it cannot save.
    bool Acquire(const std::string& folder, std::string& error);

private:
    int _fd = -1;
};

}  // namespace App
