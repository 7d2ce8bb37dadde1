/*
 * Keeps typed values in memory and saves them as one encrypted file with a ".bak" beside it.
 * Opening tries the file, then the backup, and records in _fileState, _backupUnreadable and
 * _backupNewer what the next write may do to each. Saving encodes the entries on the calling
 * thread, then writes the files either at once or as a job on the queue. A queued job changes
 * those same state fields, so Save, Close and KeepUnreadableAside wait for the queue first. A
 * write reports through an outcome, which Apply later turns into log lines.
 */
#include "engine/prefs/EncryptedPrefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>

#include "engine/core/Application.h"
#include "engine/core/DurableFile.h"
#include "engine/core/Log.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/prefs/PrefsKeyCache.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// Appends to the whole name instead of replacing the extension: "save.dat" with ".bak" gives
// "save.dat.bak".
fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

// Open joins the name to the data folder, so a name with '/' or ".." could lead elsewhere, and a
// zero byte would end the name early in system calls that take C strings.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// Numbered across the process, so that a save of a store opened later never takes the number of an earlier one.
uint64_t NextSaveSequence() {
    static std::atomic<uint64_t> last{0};
    // The first number is 1, which leaves 0 free for SaveInBackground to mean that nothing was
    // queued.
    return ++last;
}

// One count for the whole process, returned by reference so that the test setter can change it. It
// matters only to stores created later: a loaded store takes the count from its file's header.
uint32_t& NewStoreIterations() {
    static uint32_t iterations = PrefsFile::DefaultIterations;
    return iterations;
}

// The format version byte of a store file, when the file has one.
std::optional<uint8_t> PeekVersion(const fs::path& path) {
    DurableFile::ReadResult read = DurableFile::Read(path, PrefsFile::MaxFileSize);
    // Four bytes of signature come before the version at index 4, hence the minimum of five bytes.
    // Anything else yields no version, which Open counts as 0 and so never as newer.
    if (read.outcome != DurableFile::ReadOutcome::Read || read.text.size() < 5 || read.text.compare(0, 4, "VSPF") != 0)
        return std::nullopt;
    return static_cast<uint8_t>(read.text[4]);
}

const char* TypeName(const PrefsValue& value) {
    // Indexed by the variant's index, so the order must match the alternatives of PrefsValue; a
    // new alternative needs its name at the same place.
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
    // The writer's last job uses this store: it ends first.
    _queue.reset();
    // Freeing the buffer alone would leave the key's bytes in memory.
    SecureWipe(_key);
}

// Brings the object back to its state before Open, which calls this first so that one object can
// open another file.
void EncryptedPrefs::Close() {
    // What is being written still goes to the old file; what it tells is logged, and nothing more.
    WaitForSaves();
    // The finished outcomes live in the queue, so they are taken before it goes. The error and
    // kept paths they leave in the members are cleared further down.
    TakeFinishedSaves();
    _queue.reset();
    // Wiped before clear(), which only sets the size to zero and leaves the bytes in the buffer.
    SecureWipe(_key);
    _key.clear();
    _keyAhead = {};
    _salt.clear();
    _entries.clear();
    _status = PrefsStatus::Closed;
    _fileFault = PrefsFault::None;
    _backupFault = PrefsFault::None;
    _fileState = FileState::None;
    _backupUnreadable = false;
    _backupNewer = false;
    _readOnlyReason.clear();
    _openError.clear();
    _lastSaveError.clear();
    _keptAside.clear();
    _iterations = NewStoreIterations();
}

void EncryptedPrefs::SetNewStoreIterationsForTest(uint32_t iterations) {
    // A count outside the permitted range is moved to its nearest end.
    NewStoreIterations() = std::clamp(iterations, PrefsFile::MinIterations, PrefsFile::MaxIterations);
}

PrefsStatus EncryptedPrefs::Open(std::string_view fileName, std::string_view passphrase) {
    return Open(fs::path(Application::PersistentDataPath()), fileName, passphrase);
}

// Bad arguments leave the store Closed with the reason in _openError. Past those checks the status
// is Loaded, Created, RestoredFromBackup or Unreadable, and values can be set even when neither
// file could be used.
PrefsStatus EncryptedPrefs::Open(const fs::path& folder, std::string_view fileName, std::string_view passphrase) {
    Close();
    if (!IsPlainFileName(fileName))
        _openError = fmt::format("'{}' is not a plain file name", fileName);
    else if (folder.empty())
        _openError = "there is no data folder to open the store in";
    else if (passphrase.empty())
        _openError = "the store has no passphrase";
    // Close emptied _openError, so text in it means that one of the checks above failed.
    if (!_openError.empty()) {
        Log::Error("Prefs: " + _openError + "; the store stays closed");
        return _status;
    }
    _folder = folder;
    _path = folder / fs::path(std::string(fileName));
    const fs::path backup = WithSuffix(_path, ".bak");

    // Shared by both tries below: a file and its backup normally carry the same salt and iteration
    // count, so the slow key derivation then runs once for the two.
    DerivedKey cache;
    PrefsEntries entries;
    _fileFault = TryLoad(_path, passphrase, cache, entries);
    if (_fileFault == PrefsFault::None) {
        _status = PrefsStatus::Loaded;
        _fileState = FileState::Good;
        _entries = std::move(entries);
        // A newer build's backup is not ours to replace at the next save.
        _backupNewer = PeekVersion(backup).value_or(0) > PrefsFile::FormatVersion;
        return _status;
    }
    // The backup is tried after any fault, a missing file included: a save cut off between its two
    // renames leaves only the backup.
    _backupFault = TryLoad(backup, passphrase, cache, entries);
    // One newer file of the two is enough to make the store read-only, even if the other one
    // loads.
    const bool newer = _fileFault == PrefsFault::NewerVersion || _backupFault == PrefsFault::NewerVersion;
    if (newer) {
        // Never replaced: this build reads what it can (an older backup) and saves nothing.
        _readOnlyReason = fmt::format("{} was saved by a newer version of the game; this version does not save over it",
                                      (_fileFault == PrefsFault::NewerVersion ? _path : backup).string());
        Log::Error("Prefs: " + _readOnlyReason);
    }
    if (_fileFault == PrefsFault::Missing && _backupFault == PrefsFault::Missing) {
        _status = PrefsStatus::Created;
        // A new store has no backup to miss, so this is not kept as a fault; _fileFault still says
        // Missing.
        _backupFault = PrefsFault::None;
        Log::Info(fmt::format("Prefs: no store at {} yet; starting empty", _path.string()));
    } else if (_backupFault == PrefsFault::None) {
        _status = PrefsStatus::RestoredFromBackup;
        // NotUsed marks a file that exists but was passed over for its backup. The next write must
        // set it aside, not move it over the good backup as it would a Good file.
        _fileState = _fileFault == PrefsFault::Missing ? FileState::None : FileState::NotUsed;
        _entries = std::move(entries);
        // With a newer file present nothing is moved, so the newer build finds its files in place.
        if (!newer) SetAsideAtOpen(backup);
        return _status;
    } else {
        _status = PrefsStatus::Unreadable;
        _fileState = _fileFault == PrefsFault::Missing ? FileState::None : FileState::Unreadable;
        // True only for a backup that exists but cannot be used; a missing one needs no setting
        // aside.
        _backupUnreadable = _backupFault != PrefsFault::Missing;
        // Left where they are until the caller chooses to start anew (KeepUnreadableAside) or saves: a run that
        // ends before that finds them again.
        Log::Error(fmt::format("Prefs: cannot use {} ({}) nor its backup ({}); starting empty, the files are kept",
                               _path.string(), PrefsFaultText(_fileFault), PrefsFaultText(_backupFault)));
    }
    // A new store: a new installation salt. Its key is needed only by the first Save: derived meanwhile.
    SecureWipe(cache.key);
    _salt = SecureRandom::Generate(PrefsFile::SaltSize);
    _iterations = NewStoreIterations();
    PrefsKeyCache::Salt salt{};
    // The cache takes a salt of fixed size, and copy_n reads that many bytes, so _salt must be at
    // least as long.
    std::copy_n(_salt.begin(), salt.size(), salt.begin());
    // _key is still empty, since neither load succeeded. An empty key with a valid _keyAhead is
    // what tells EncodeForSave to collect the result.
    _keyAhead = PrefsKeyCache::Get().Start(passphrase, salt, _iterations);
    return _status;
}

void EncryptedPrefs::SetAsideAtOpen(const fs::path& backup) {
    // Moved before anything writes, so that no later save can replace them; what cannot move now is tried again
    // by Save, which then refuses to write over it.
    if (_fileState == FileState::NotUsed || _fileState == FileState::Unreadable) {
        // Once moved, the state is None, so the next write has no old file to deal with and leaves
        // the good backup alone. A failed move keeps the state, and WriteFile tries again.
        if (SetAside(_path)) _fileState = FileState::None;
    }
    if (_backupUnreadable && SetAside(backup)) _backupUnreadable = false;
    // Logged after the move because the message names the new place. Close emptied _keptAside, so
    // its last entry is this file.
    if (_status == PrefsStatus::RestoredFromBackup && _fileFault == PrefsFault::Missing)
        Log::Warning(fmt::format("Prefs: no {} (a save was cut short); using its backup", _path.string()));
    else if (_status == PrefsStatus::RestoredFromBackup)
        Log::Warning(fmt::format("Prefs: cannot use {} ({}); using its backup; the file was kept as {}", _path.string(),
                                 PrefsFaultText(_fileFault),
                                 _keptAside.empty() ? std::string("(not yet moved)") : _keptAside.back().string()));
}

// Takes over the key, salt and iteration count only when the whole file decodes, so a failed try
// leaves these members unchanged for the next one. The derived key stays in the cache even after a
// failure.
PrefsFault EncryptedPrefs::TryLoad(const fs::path& path, std::string_view passphrase, DerivedKey& cache,
                                   PrefsEntries& entries) {
    DurableFile::ReadResult read = DurableFile::Read(path, PrefsFile::MaxFileSize);
    if (read.outcome == DurableFile::ReadOutcome::Missing) return PrefsFault::Missing;
    // A file above the size limit is treated as not being a store, rather than as a failed read.
    if (read.outcome == DurableFile::ReadOutcome::TooLarge) return PrefsFault::Foreign;
    if (read.outcome == DurableFile::ReadOutcome::Unreadable) {
        Log::Error(fmt::format("Prefs: cannot read {}: {}", path.string(), read.error));
        return PrefsFault::ReadError;
    }
    const Bytes file(read.text.begin(), read.text.end());

    PrefsHeader header;
    if (PrefsFault fault = PrefsFile::ReadHeader(file, header); fault != PrefsFault::None) return fault;
    // The key depends on passphrase, salt and iteration count. The passphrase is the same for both
    // tries of one Open, so only the other two are compared.
    if (cache.key.empty() || cache.salt != header.salt || cache.iterations != header.iterations) {
        SecureWipe(cache.key);
        cache.salt = header.salt;
        cache.iterations = header.iterations;
        const PrefsKeyCache::Key key = PrefsKeyCache::Get().KeyFor(passphrase, header.salt, header.iterations);
        cache.key.assign(key->begin(), key->end());
    }
    PrefsFault fault = PrefsFile::Decode(file, header, cache.key, entries);
    if (fault == PrefsFault::None) {
        SecureWipe(_key);
        _key = cache.key;
        // Later saves reuse this salt and count with the same key, so they need no new derivation.
        _salt.assign(header.salt.begin(), header.salt.end());
        _iterations = header.iterations;
    }
    return fault;
}

bool EncryptedPrefs::HasKey(std::string_view key) const {
    return _entries.find(key) != _entries.end();
}

// Relies on the entries being sorted: keys that share a prefix are neighbours. With "a", "a.x",
// "a.y" and "b", the prefix "a." starts at "a.x" and stops at "b". An empty prefix gives all keys.
std::vector<std::string> EncryptedPrefs::KeysWithPrefix(std::string_view prefix) const {
    std::vector<std::string> keys;
    for (auto it = _entries.lower_bound(prefix); it != _entries.end() && it->first.starts_with(prefix); ++it)
        keys.push_back(it->first);
    return keys;
}

// An absent key and a value of another type both give T{}: false, 0, 0.0 or the big integer "0";
// only the second case warns. Nothing is converted, so an int of 5 read as a float gives 0.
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

// Unlike the other getters it returns an optional, so callers can tell an absent string from an
// empty one.
std::optional<std::string> EncryptedPrefs::GetString(std::string_view key) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    Log::Warning(fmt::format("Prefs: '{}' holds {}, not a string", key, TypeName(it->second)));
    return std::nullopt;
}

// Replaces an existing value whatever its type. The change stays in memory until a save encodes
// the entries.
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
    // The caller's view may not outlive the call, so the store keeps its own copy.
    Set(key, std::string(value));
}
void EncryptedPrefs::SetBigInteger(std::string_view key, const BigInteger& value) {
    Set(key, value);
}

// An absent key is no error. The file still holds the entry until the next successful save.
void EncryptedPrefs::DeleteKey(std::string_view key) {
    auto it = _entries.find(key);
    if (it != _entries.end()) _entries.erase(it);
}

// May run inside a queued job, so it logs nothing itself and collects messages and paths in the
// outcome. No error and no path also counts as success.
bool EncryptedPrefs::SetAside(const fs::path& path, PrefsWriteOutcome& outcome) {
    std::string error;
    std::optional<fs::path> aside = DurableFile::KeepAside(path, "unreadable", error);
    if (!error.empty()) {
        outcome.log.emplace_back(LogLevel::Error, fmt::format("Prefs: cannot keep {} aside: {}", path.string(), error));
        return false;
    }
    if (aside) {
        outcome.keptAside.push_back(*aside);
        outcome.log.emplace_back(LogLevel::Warning,
                                 fmt::format("Prefs: kept the unusable {} as {}", path.string(), aside->string()));
    }
    return true;
}

// The variant for direct calls outside a write: it applies the outcome at once.
bool EncryptedPrefs::SetAside(const fs::path& path) {
    PrefsWriteOutcome outcome;
    const bool kept = SetAside(path, outcome);
    Apply(outcome);
    return kept;
}

// Leaves _lastSaveError alone: Save and TakeFinishedSaves set it themselves, and setting a file
// aside is not a save.
void EncryptedPrefs::Apply(const PrefsWriteOutcome& outcome) {
    for (const auto& [level, text] : outcome.log) {
        if (level == LogLevel::Error)
            Log::Error(text);
        else if (level == LogLevel::Warning)
            Log::Warning(text);
        else
            Log::Info(text);
    }
    _keptAside.insert(_keptAside.end(), outcome.keptAside.begin(), outcome.keptAside.end());
}

bool EncryptedPrefs::KeepUnreadableAside() {
    // A running write may be changing the same file states.
    WaitForSaves();
    if (_status != PrefsStatus::Unreadable || IsReadOnly()) return true;
    if (_fileState == FileState::Unreadable && SetAside(_path)) _fileState = FileState::None;
    // Tried even if the first move failed. Each success is recorded, so another call repeats only
    // what is left.
    if (_backupUnreadable && SetAside(WithSuffix(_path, ".bak"))) _backupUnreadable = false;
    return _fileState != FileState::Unreadable && !_backupUnreadable;
}

bool EncryptedPrefs::CheckWritable(std::string& error) const {
    if (!IsOpen()) {
        error = "the store is not open";
        return false;
    }
    if (IsReadOnly()) {
        error = _readOnlyReason;
        return false;
    }
    if (DurableFile::CheckWritableFolder(_folder, error)) return true;
    // The folder check put its reason in error; it is formatted into the longer text before being
    // overwritten.
    error = fmt::format("the data folder {} cannot be written ({})", _folder.string(), error);
    return false;
}

// The first half of both kinds of save, run on the calling thread. The bytes are a snapshot: a Set
// made after SaveInBackground returns does not reach the write already queued.
bool EncryptedPrefs::EncodeForSave(Bytes& file) {
    _lastSaveError.clear();
    if (!IsOpen()) return SaveFailed("Save before Open");
    if (IsReadOnly()) return SaveFailed("not saved: " + _readOnlyReason);
    try {
        if (_key.empty() && _keyAhead.valid()) {
            // Waits if the derivation is still running and rethrows its exception, hence its place
            // inside the try. It happens once: afterwards _key is filled and the future is let go.
            const PrefsKeyCache::Key key = _keyAhead.get();
            _key.assign(key->begin(), key->end());
            _keyAhead = {};
        }
        file = PrefsFile::Encode(_entries, _key, _salt, _iterations);
    } catch (const std::exception& e) {
        return SaveFailed(fmt::format("cannot encrypt the store: {}", e.what()));
    }
    return true;
}

bool EncryptedPrefs::Save() {
    // A background write still running owns the files until it ends.
    WaitForSaves();
    Bytes file;
    if (!EncodeForSave(file)) return false;
    PrefsWriteOutcome outcome;
    outcome.sequence = NextSaveSequence();
    WriteFile(file, _stop, outcome);
    Apply(outcome);
    // Copied even when empty, so a success leaves no old error behind.
    _lastSaveError = outcome.error;
    return outcome.saved;
}

// Returns the number given to the queued write, or 0 if encoding failed and nothing was queued.
// Write errors show up only later, through TakeFinishedSaves.
uint64_t EncryptedPrefs::SaveInBackground() {
    Bytes file;
    if (!EncodeForSave(file)) return 0;
    if (!_queue) _queue = std::make_unique<PrefsSaveQueue>();
    const uint64_t sequence = NextSaveSequence();
    // The job owns the encoded bytes but only points to this store, which is why Close and the
    // destructor end the queue before the members go. The stop point is copied as it stands now.
    _queue->Push(sequence, [this, file = std::move(file), stop = _stop] {
        PrefsWriteOutcome outcome;
        WriteFile(file, stop, outcome);
        return outcome;
    });
    return sequence;
}

bool EncryptedPrefs::HasFinishedSaves() const {
    return _queue && _queue->HasFinished();
}

std::vector<PrefsWriteOutcome> EncryptedPrefs::TakeFinishedSaves() {
    // Past this check the queue exists and can be used without another test.
    if (!HasFinishedSaves()) return {};
    std::vector<PrefsWriteOutcome> finished = _queue->TakeFinished();
    for (const PrefsWriteOutcome& outcome : finished) Apply(outcome);
    // The last outcome decides: a failed save followed by a good one leaves no error.
    if (!finished.empty()) _lastSaveError = finished.back().error;
    return finished;
}

void EncryptedPrefs::WaitForSaves() {
    if (_queue) _queue->Wait();
}

namespace {

bool WriteFailed(PrefsWriteOutcome& outcome, std::string why) {
    // The log text is built first, since the next line moves the reason away.
    outcome.log.emplace_back(LogLevel::Error, "Prefs: " + why);
    outcome.error = std::move(why);
    return false;
}

}  // namespace

// Replaces the store in steps that leave a whole copy at every point. With v2 in the file and v1
// in the backup, v3 goes to ".tmp", v2 moves over v1, then v3 takes the file's name. Cut off
// between the renames, v2 remains as the backup and Open restores it.
bool EncryptedPrefs::WriteFile(const Bytes& file, SaveStop stop, PrefsWriteOutcome& outcome) {
    std::error_code ec;
    fs::create_directories(_folder, ec);
    if (ec)
        return WriteFailed(outcome, fmt::format("cannot make the data folder {}: {}", _folder.string(), ec.message()));

    const fs::path temp = WithSuffix(_path, ".tmp");
    const fs::path backup = WithSuffix(_path, ".bak");
    std::string error;
    // Written and synced before the other files are touched, so a full disk costs neither the
    // current file nor its backup.
    if (!DurableFile::WriteSynced(temp, file, error)) {
        fs::remove(temp, ec);
        return WriteFailed(outcome, fmt::format("cannot write {}: {}", temp.string(), error));
    }
    // A stop point returns with saved false and no error, leaving the files as an interruption
    // here would.
    if (stop == SaveStop::AfterWrite) return false;

    // Only a file known to be good becomes the backup; an unusable one is kept aside and the good backup stays.
    if (_backupUnreadable || _backupNewer) {
        if (!SetAside(backup, outcome))
            return WriteFailed(outcome, fmt::format("cannot keep {} aside", backup.string()));
        // Cleared at once, or the next write would set aside the good backup made below.
        _backupUnreadable = false;
        _backupNewer = false;
    }
    if (_fileState == FileState::Unreadable || _fileState == FileState::NotUsed) {
        if (!SetAside(_path, outcome)) return WriteFailed(outcome, fmt::format("cannot keep {} aside", _path.string()));
        _fileState = FileState::None;
    } else if (_fileState == FileState::Good) {
        fs::rename(_path, backup, ec);
        std::error_code statusError;
        // A failed rename is accepted when the file no longer exists, since there is nothing left
        // to back up. A separate error code keeps the rename's own reason for the message.
        if (ec && fs::status(_path, statusError).type() != fs::file_type::not_found)
            return WriteFailed(outcome, fmt::format("cannot move {} to its backup: {}", _path.string(), ec.message()));
        _fileState = FileState::None;
        // Syncing between the renames puts the backup on disk before the new file takes its name.
        // A failure only warns, as the save can still go on.
        if (!DurableFile::SyncFolder(_folder, error)) outcome.log.emplace_back(LogLevel::Warning, "Prefs: " + error);
    }
    if (stop == SaveStop::AfterBackup) return false;

    fs::rename(temp, _path, ec);
    // On failure the state stays None and the previous content sits in the backup, so the next
    // save goes straight to this rename and leaves that backup alone.
    if (ec) return WriteFailed(outcome, fmt::format("cannot rename {} into place: {}", temp.string(), ec.message()));
    // Set before the sync: the file is in place even if the sync fails, and the next save must
    // move it to the backup.
    _fileState = FileState::Good;
    // The new file can be read now but might not survive a power loss, so this is reported as an
    // error and saved stays false.
    if (!DurableFile::SyncFolder(_folder, error)) return WriteFailed(outcome, fmt::format("saved, but {}", error));
    outcome.saved = true;
    return true;
}

// For failures before a write starts, always on the calling thread, so it logs directly instead of
// filling an outcome.
bool EncryptedPrefs::SaveFailed(std::string why) {
    Log::Error("Prefs: " + why);
    _lastSaveError = std::move(why);
    return false;
}

}  // namespace Engine
