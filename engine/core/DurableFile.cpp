/*
 * Reads and writes small files so that a crash or a full disk leaves either the old contents or
 * the new ones under the real name. WriteReplace writes a temporary file beside the target, syncs
 * it, renames it over the target and syncs the folder; that order is what makes it hold. KeepAside
 * and KeepCopy put a file away under a stamped name without replacing one that is there. Failures
 * come back as a result plus an error text.
 */
#include "engine/core/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fmt/format.h>

namespace Engine {

namespace fs = std::filesystem;

namespace {

// Reads errno, so it has to be called before the close or unlink that cleans up, as those may
// change it.
std::string ErrnoText(const char* what) {
    return fmt::format("{}: {}", what, std::strerror(errno));
}

// Extends the file name itself: "a/save" with ".tmp" becomes "a/save.tmp", where the / operator
// would give "a/save/.tmp".
fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

// Names built from this sort by time and hold no colons. It is only exact to the second, so
// callers need a counter for a second file within the same second.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// rename(2) that refuses to replace: the kernel's no-replace rename, or a hard link where that is not offered.
bool RenameNoReplace(const fs::path& from, const fs::path& to, int& err) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    err = errno;
    // These two codes mean that the kernel or the file system does not offer the flag; any other
    // error is a real answer, EEXIST above all, and goes back to the caller.
    if (err != EINVAL && err != ENOSYS) return false;
    // link also fails with EEXIST when the target name is taken, so the fallback keeps the
    // no-replace rule and callers see the same code.
    if (::link(from.c_str(), to.c_str()) != 0) {
        err = errno;
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

const char* KindText(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    return "not a plain file";
}

// Writes every byte, syncs and closes `fd` (closed on failure too).
bool WriteAllAndClose(int fd, std::span<const uint8_t> bytes, std::string& error) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop goes on from what is done. An empty
        // span skips the loop, and the empty file is still synced.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = ErrnoText("write");
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // The data must be on disk before the caller renames the file: otherwise the new name could
    // survive a crash without its contents.
    if (::fsync(fd) != 0) {
        error = ErrnoText("fsync");
        ::close(fd);
        return false;
    }
    // Some file systems report a failed write only at close, so its result counts too.
    if (::close(fd) != 0) {
        error = ErrnoText("close");
        return false;
    }
    return true;
}

}  // namespace

DurableFile::ReadResult DurableFile::Read(const fs::path& path, uintmax_t maxSize) {
    ReadResult result;
    // Non-blocking, so that a FIFO or a device under the name cannot hold the caller in open(2) or read(2).
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // A path through something that is no folder names no file either.
        if (errno == ENOENT || errno == ENOTDIR) return result;  // Missing
        result.outcome = ReadOutcome::Unreadable;
        result.error = ErrnoText("open");
        return result;
    }
    // Asked of the open descriptor, not the path, so the checks apply to the very file that is
    // read below even if the name is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result.outcome = ReadOutcome::Unreadable;
        result.error = ErrnoText("fstat");
        ::close(fd);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.outcome = ReadOutcome::Unreadable;
        result.error = fmt::format("it is {}, not a regular file", KindText(st.st_mode));
        ::close(fd);
        return result;
    }
    // A file of exactly maxSize bytes is accepted. Checking here refuses a large file before any
    // of it is read.
    if (static_cast<uintmax_t>(st.st_size) > maxSize) {
        result.outcome = ReadOutcome::TooLarge;
        result.error = fmt::format("{} bytes, more than the {} expected", st.st_size, maxSize);
        ::close(fd);
        return result;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.outcome = ReadOutcome::Unreadable;
            result.error = ErrnoText("read");
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        // The file can grow after fstat, so the limit is checked again after each chunk; the text
        // never exceeds maxSize by more than one buffer.
        if (text.size() > maxSize) {
            result.outcome = ReadOutcome::TooLarge;
            result.error = "it grew while being read";
            ::close(fd);
            return result;
        }
    }
    ::close(fd);
    result.outcome = ReadOutcome::Read;
    result.text = std::move(text);
    return result;
}

bool DurableFile::WriteSynced(const fs::path& path, std::span<const uint8_t> bytes, std::string& error) {
    // Truncates in place, so a failure midway leaves a partial file under this name; WriteReplace
    // therefore points it at a temporary one. Mode 0600 applies only when the file is created.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = ErrnoText("open");
        return false;
    }
    return WriteAllAndClose(fd, bytes, error);
}

bool DurableFile::SyncFolder(const fs::path& folder, std::string& error) {
    // The parent path of a bare file name such as "save.json" is empty and stands for the current
    // folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText("open folder");
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok) error = ErrnoText("fsync folder");
    ::close(fd);
    return ok;
}

bool DurableFile::WriteReplace(const fs::path& path, std::span<const uint8_t> bytes, std::string& error) {
    // Kept in the same folder because rename cannot cross file systems. A leftover from an
    // interrupted run is simply truncated and reused.
    const fs::path temp = WithSuffix(path, ".tmp");
    if (!WriteSynced(temp, bytes, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = ErrnoText("rename");
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is an entry in the folder, so it needs the folder's own sync to last. If only
    // this step fails, the result is false although the new contents are already in place.
    return SyncFolder(path.parent_path(), error);
}

bool DurableFile::WriteReplace(const fs::path& path, std::string_view text, std::string& error) {
    return WriteReplace(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

// An empty result with an empty error means there was no file; an empty result with an error text
// means it could not be moved.
std::optional<fs::path> DurableFile::KeepAside(const fs::path& path, std::string_view label, std::string& error) {
    error.clear();
    const std::string stem = fmt::format(".{}.{}", label, UtcStamp());
    for (int n = 0; n < 1000; ++n) {
        // With the label "bad", "save.json" becomes "save.json.bad." plus the stamp, and then the
        // same with ".1", ".2" and so on up to ".999" while names are taken.
        const fs::path aside = WithSuffix(path, n == 0 ? stem : fmt::format("{}.{}", stem, n));
        int err = 0;
        if (RenameNoReplace(path, aside, err)) {
            // The file has already moved, so a failed sync is dropped and the caller still gets
            // the new name.
            SyncFolder(path.parent_path(), error);
            error.clear();
            return aside;
        }
        if (err == ENOENT) return std::nullopt;  // nothing to keep
        if (err != EEXIST) {
            error = fmt::format("rename to {}: {}", aside.string(), std::strerror(err));
            return std::nullopt;
        }
    }
    error = "no free name to keep it under";
    return std::nullopt;
}

std::optional<fs::path> DurableFile::KeepCopy(const fs::path& path, std::string_view label, std::string& error) {
    error.clear();
    ReadResult read = Read(path);
    // As in KeepAside, nothing to copy is no failure: the error stays empty.
    if (read.outcome == ReadOutcome::Missing) return std::nullopt;
    if (read.outcome != ReadOutcome::Read) {
        error = read.error;
        return std::nullopt;
    }
    const std::span bytes(reinterpret_cast<const uint8_t*>(read.text.data()), read.text.size());
    const std::string stem = fmt::format(".{}.{}", label, UtcStamp());
    for (int n = 0; n < 1000; ++n) {
        const fs::path copy = WithSuffix(path, n == 0 ? stem : fmt::format("{}.{}", stem, n));
        // O_EXCL makes creating the file and checking that the name is free one step, so an
        // earlier copy is never overwritten.
        const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error = fmt::format("create {}: {}", copy.string(), std::strerror(errno));
            return std::nullopt;
        }
        if (!WriteAllAndClose(fd, bytes, error)) {
            // A copy cut short is no copy.
            ::unlink(copy.c_str());
            error = fmt::format("write {}: {}", copy.string(), error);
            return std::nullopt;
        }
        std::string syncError;
        SyncFolder(path.parent_path(), syncError);
        return copy;
    }
    error = "no free name to keep it under";
    return std::nullopt;
}

bool DurableFile::CheckWritableFolder(const fs::path& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = fmt::format("cannot create it: {}", ec.message());
        return false;
    }
    if (!fs::is_directory(folder, ec)) {
        error = "it is not a folder";
        return false;
    }
    // Only a real write shows a read-only mount, a full disk or missing rights. The process id
    // keeps two running processes from using the same probe.
    const fs::path probe = folder / fmt::format(".write-check.{}", ::getpid());
    static constexpr uint8_t kProbe[] = {'o', 'k'};
    const bool ok = WriteSynced(probe, kProbe, error);
    ::unlink(probe.c_str());
    // The probe is removed before this on failure too, since WriteSynced can fail after creating
    // it.
    return ok;
}

}  // namespace Engine
