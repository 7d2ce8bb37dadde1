#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <utility>

namespace Testing {

// A FIFO in place of a file the code under test reads. Reading one the blocking way would hang the test for good;
// ReturnsPromptly runs the read on its own thread and, should it block, opens the FIFO's other end until it lets
// go, so that the test fails instead of hanging.
class FifoGuard {
public:
    explicit FifoGuard(std::filesystem::path path) : _path(std::move(path)) {
        _made = ::mkfifo(_path.c_str(), 0600) == 0;
    }
    bool Made() const { return _made; }

    // True when `read` returned within the guard's time (generous: it is a hang guard, not a speed goal).
    template <class F>
    bool ReturnsPromptly(F read, std::chrono::seconds guard = std::chrono::seconds(10)) const {
        auto done = std::async(std::launch::async, std::move(read));
        if (done.wait_for(guard) == std::future_status::ready) {
            done.get();
            return true;
        }
        // The reader may be in open(2), waiting for a writer, or in read(2), waiting for data.
        while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            const int fd = ::open(_path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
        done.get();
        return false;
    }

private:
    std::filesystem::path _path;
    bool _made = false;
};

}  // namespace Testing
