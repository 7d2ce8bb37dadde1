/*
 * Opens the lock file, then tries the flock without waiting; the open descriptor in `_fd` is what
 * keeps the lock for the object's lifetime.
 */
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace App {

DataFolderLock::~DataFolderLock() {
    // Closing the descriptor releases the lock.
    if (_fd >= 0) ::close(_fd);
}

bool DataFolderLock::Acquire(const std::string& folder, std::string& error) {
    std::error_code ec;
    // A failure here is not checked, because the open below then fails and gives the warning.
    std::filesystem::create_directories(folder, ec);
    const std::string path = (std::filesystem::path(folder) / FileName).string();
    // Non-blocking, so that whatever sits under the name cannot hold the start.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) {
        Engine::Log::Warning("The data folder is not locked: " + path + ": " + std::strerror(errno));
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        _fd = fd;
        return true;
    }
    // Kept before close, which may change errno; EWOULDBLOCK alone means that the lock is held
    // elsewhere.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
        error = "The data folder " + folder + " is in use by another game that is running now (it holds " + FileName +
                "); close that one first, or give this one another folder with --data-dir";
        return false;
    }
    Engine::Log::Warning("The data folder is not locked: " + path + ": " + std::strerror(err));
    return true;
}

}  // namespace App
