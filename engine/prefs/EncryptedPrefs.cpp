#include "engine/prefs/EncryptedPrefs.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/crypto/SecureRandom.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::string ErrnoText() {
    return std::strerror(errno);
}

// Writes the whole file and makes it durable before anyone renames it into place.
bool WriteDurably(const fs::path& path, ByteView data, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "open: " + ErrnoText();
        return false;
    }
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "write: " + ErrnoText();
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error = "fsync: " + ErrnoText();
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = "close: " + ErrnoText();
        return false;
    }
    return true;
}

// Makes renames in the folder durable.
bool SyncFolder(const fs::path& folder, std::string& error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "open folder: " + ErrnoText();
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = "fsync folder: " + ErrnoText();
    ::close(fd);
    return ok;
}

const char* TypeName(const PrefsValue& value) {
    static constexpr const char* names[] = {"a bool", "an int", "a float", "a string", "a big integer"};
    return names[value.index()];
}

}  // namespace

const char* PrefsStatusText(PrefsStatus status) {
    switch (status) {
        case PrefsStatus::Closed:
            return "closed";
        case PrefsStatus::Created:
            return "created";
        case PrefsStatus::Loaded:
            return "loaded";
        case PrefsStatus::RestoredFromBackup:
            return "restored from backup";
        case PrefsStatus::Unreadable:
            return "unreadable";
    }
    return "?";
}

EncryptedPrefs::~EncryptedPrefs() {
    SecureWipe(_key);
}

void EncryptedPrefs::Close() {
    SecureWipe(_key);
    _key.clear();
    _salt.clear();
    _entries.clear();
    _status = PrefsStatus::Closed;
    _fileFault = PrefsFault::None;
    _backupFault = PrefsFault::None;
    _fileState = FileState::None;
    _backupUnreadable = false;
    _iterations = PrefsFile::DefaultIterations;
}

PrefsStatus EncryptedPrefs::Open(std::string_view fileName, std::string_view passphrase) {
    return Open(fs::path(Application::PersistentDataPath()), fileName, passphrase);
}

PrefsStatus EncryptedPrefs::Open(const fs::path& folder, std::string_view fileName, std::string_view passphrase) {
    Close();
    if (!IsPlainFileName(fileName)) {
        Log::Error(fmt::format("Prefs: '{}' is not a plain file name", fileName));
        return _status;
    }
    if (folder.empty()) {
        Log::Error("Prefs: no data folder to open the store in");
        return _status;
    }
    if (passphrase.empty()) {
        Log::Error("Prefs: no passphrase given; the store stays closed");
        return _status;
    }
    _folder = folder;
    _path = folder / fs::path(std::string(fileName));
    const fs::path backup = WithSuffix(_path, ".bak");

    DerivedKey cache;
    PrefsEntries entries;
    _fileFault = TryLoad(_path, passphrase, cache, entries);
    if (_fileFault == PrefsFault::None) {
        _status = PrefsStatus::Loaded;
        _fileState = FileState::Good;
        _entries = std::move(entries);
        return _status;
    }
    _backupFault = TryLoad(backup, passphrase, cache, entries);
    if (_fileFault == PrefsFault::Missing && _backupFault == PrefsFault::Missing) {
        _status = PrefsStatus::Created;
        _backupFault = PrefsFault::None;
        Log::Info(fmt::format("Prefs: no store at {} yet; starting empty", _path.string()));
    } else if (_backupFault == PrefsFault::None) {
        _status = PrefsStatus::RestoredFromBackup;
        _fileState = _fileFault == PrefsFault::Missing ? FileState::None : FileState::NotUsed;
        _entries = std::move(entries);
        Log::Error(
            fmt::format("Prefs: cannot use {} ({}); using its backup", _path.string(), PrefsFaultText(_fileFault)));
        return _status;
    } else {
        _status = PrefsStatus::Unreadable;
        _fileState = _fileFault == PrefsFault::Missing ? FileState::None : FileState::Unreadable;
        _backupUnreadable = _backupFault != PrefsFault::Missing;
        Log::Error(fmt::format("Prefs: cannot use {} ({}) nor its backup ({}); starting empty, the files are kept",
                               _path.string(), PrefsFaultText(_fileFault), PrefsFaultText(_backupFault)));
    }
    // A new store: a new installation salt.
    SecureWipe(cache.key);
    _salt = SecureRandom::Generate(PrefsFile::SaltSize);
    _iterations = PrefsFile::DefaultIterations;
    _key = PrefsFile::DeriveKey(passphrase, _salt, _iterations);
    return _status;
}

PrefsFault EncryptedPrefs::TryLoad(const fs::path& path, std::string_view passphrase, DerivedKey& cache,
                                   PrefsEntries& entries) {
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (st.type() == fs::file_type::not_found) return PrefsFault::Missing;
    if (!fs::is_regular_file(st)) return PrefsFault::ReadError;
    uintmax_t size = fs::file_size(path, ec);
    if (ec) return PrefsFault::ReadError;
    if (size > PrefsFile::MaxFileSize) return PrefsFault::Foreign;

    Bytes file(static_cast<size_t>(size));
    std::ifstream in(path, std::ios::binary);
    if (!in || !in.read(reinterpret_cast<char*>(file.data()), static_cast<std::streamsize>(file.size())) ||
        in.peek() != std::ifstream::traits_type::eof())
        return PrefsFault::ReadError;

    PrefsHeader header;
    if (PrefsFault fault = PrefsFile::ReadHeader(file, header); fault != PrefsFault::None) return fault;
    if (cache.key.empty() || cache.salt != header.salt || cache.iterations != header.iterations) {
        SecureWipe(cache.key);
        cache.salt = header.salt;
        cache.iterations = header.iterations;
        cache.key = PrefsFile::DeriveKey(passphrase, header.salt, header.iterations);
    }
    PrefsFault fault = PrefsFile::Decode(file, header, cache.key, entries);
    if (fault == PrefsFault::None) {
        SecureWipe(_key);
        _key = cache.key;
        _salt.assign(header.salt.begin(), header.salt.end());
        _iterations = header.iterations;
    }
    return fault;
}

bool EncryptedPrefs::HasKey(std::string_view key) const {
    return _entries.find(key) != _entries.end();
}

template <class T>
T EncryptedPrefs::Get(std::string_view key, const char* typeName) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) return T{};
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    Log::Warning(fmt::format("Prefs: '{}' holds {}, not {}", key, TypeName(it->second), typeName));
    return T{};
}

bool EncryptedPrefs::GetBool(std::string_view key) const {
    return Get<bool>(key, "a bool");
}
int32_t EncryptedPrefs::GetInt(std::string_view key) const {
    return Get<int32_t>(key, "an int");
}
float EncryptedPrefs::GetFloat(std::string_view key) const {
    return Get<float>(key, "a float");
}
BigInteger EncryptedPrefs::GetBigInteger(std::string_view key) const {
    return Get<BigInteger>(key, "a big integer");
}

std::optional<std::string> EncryptedPrefs::GetString(std::string_view key) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    Log::Warning(fmt::format("Prefs: '{}' holds {}, not a string", key, TypeName(it->second)));
    return std::nullopt;
}

void EncryptedPrefs::Set(std::string_view key, PrefsValue value) {
    if (!IsOpen()) {
        Log::Error(fmt::format("Prefs: set of '{}' before Open is ignored", key));
        return;
    }
    auto it = _entries.find(key);
    if (it != _entries.end())
        it->second = std::move(value);
    else
        _entries.emplace(std::string(key), std::move(value));
}

void EncryptedPrefs::SetBool(std::string_view key, bool value) {
    Set(key, value);
}
void EncryptedPrefs::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}
void EncryptedPrefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void EncryptedPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}
void EncryptedPrefs::SetBigInteger(std::string_view key, const BigInteger& value) {
    Set(key, value);
}

void EncryptedPrefs::DeleteKey(std::string_view key) {
    auto it = _entries.find(key);
    if (it != _entries.end()) _entries.erase(it);
}

bool EncryptedPrefs::SetAside(const fs::path& path) {
    std::error_code ec;
    if (fs::status(path, ec).type() == fs::file_type::not_found) return true;
    fs::path aside = WithSuffix(path, ".unreadable");
    for (int n = 1; fs::symlink_status(aside, ec).type() != fs::file_type::not_found; ++n)
        aside = WithSuffix(path, ".unreadable." + std::to_string(n));
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error(fmt::format("Prefs: cannot keep {} aside: {}", path.string(), ec.message()));
        return false;
    }
    Log::Warning(fmt::format("Prefs: kept the unreadable {} as {}", path.string(), aside.string()));
    return true;
}

bool EncryptedPrefs::Save() {
    if (!IsOpen()) {
        Log::Error("Prefs: Save before Open");
        return false;
    }
    std::error_code ec;
    fs::create_directories(_folder, ec);
    if (ec) {
        Log::Error(fmt::format("Prefs: cannot make the data folder {}: {}", _folder.string(), ec.message()));
        return false;
    }
    Bytes file;
    try {
        file = PrefsFile::Encode(_entries, _key, _salt, _iterations);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Prefs: cannot encrypt the store: {}", e.what()));
        return false;
    }

    const fs::path temp = WithSuffix(_path, ".tmp");
    const fs::path backup = WithSuffix(_path, ".bak");
    std::string error;
    if (!WriteDurably(temp, file, error)) {
        Log::Error(fmt::format("Prefs: cannot write {}: {}", temp.string(), error));
        fs::remove(temp, ec);
        return false;
    }
    if (_stop == SaveStop::AfterWrite) return false;

    // Only a file known to be good becomes the backup; a damaged one is replaced and the good backup stays.
    if (_backupUnreadable) {
        if (!SetAside(backup)) return false;
        _backupUnreadable = false;
    }
    if (_fileState == FileState::Unreadable) {
        if (!SetAside(_path)) return false;
        _fileState = FileState::None;
    } else if (_fileState == FileState::Good) {
        fs::rename(_path, backup, ec);
        std::error_code statusError;
        if (ec && fs::status(_path, statusError).type() != fs::file_type::not_found) {
            Log::Error(fmt::format("Prefs: cannot move {} to its backup: {}", _path.string(), ec.message()));
            return false;
        }
        _fileState = FileState::None;
        if (!SyncFolder(_folder, error)) Log::Warning(fmt::format("Prefs: {}", error));
    }
    if (_stop == SaveStop::AfterBackup) return false;

    fs::rename(temp, _path, ec);
    if (ec) {
        Log::Error(fmt::format("Prefs: cannot rename {} into place: {}", temp.string(), ec.message()));
        return false;
    }
    _fileState = FileState::Good;
    if (!SyncFolder(_folder, error)) {
        Log::Error(fmt::format("Prefs: saved, but {}", error));
        return false;
    }
    return true;
}

}  // namespace Engine
