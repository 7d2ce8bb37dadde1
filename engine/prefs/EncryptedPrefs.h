#pragma once

#include <array>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/crypto/Bytes.h"
#include "engine/prefs/BigInteger.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/PrefsSaveQueue.h"

namespace Engine {

enum class PrefsStatus {
    Closed,              // not opened (or Open was refused)
    Created,             // no file yet: starts empty, the first Save makes it
    Loaded,              // the file verified and was loaded
    RestoredFromBackup,  // the file did not verify (or was missing) and the backup did
    Unreadable,          // neither verified: starts empty; both files are kept aside, never deleted
};

const char* PrefsStatusText(PrefsStatus status);

// The encrypted preferences store: typed values in one file of the player's data folder, all loaded at Open and
// kept in memory; sets stay in memory until Save.
//
// The file is sealed with AES-256-GCM under a key derived from the caller's passphrase (a setting, never a literal
// here) and a random salt made once per installation and kept in the file. A file that is truncated, changed,
// foreign or made with another passphrase is reported (error logged, Status and faults readable) and never read.
// Keys come from PrefsKeyCache: derived once per run, on a worker thread when the start asked for one ahead.
//
// Save never loses the last good state: it writes "<file>.tmp", syncs it, moves the current good file to
// "<file>.bak", renames the new one into place and syncs the folder. Open falls back to the backup when the file
// does not verify and then moves the unusable file aside ("<file>.unreadable.<time>"). When neither verifies, both
// stay in place until KeepUnreadableAside or the next Save moves them aside; nothing ever writes over them.
// A file of a newer format version is never replaced: the store then opens read-only and Save refuses.
class EncryptedPrefs {
public:
    EncryptedPrefs() = default;
    ~EncryptedPrefs();
    EncryptedPrefs(const EncryptedPrefs&) = delete;
    EncryptedPrefs& operator=(const EncryptedPrefs&) = delete;

    // Opens `fileName` (a plain file name) in Application::PersistentDataPath().
    PrefsStatus Open(std::string_view fileName, std::string_view passphrase);
    PrefsStatus Open(const std::filesystem::path& folder, std::string_view fileName, std::string_view passphrase);
    bool IsOpen() const { return _status != PrefsStatus::Closed; }
    // The outcome of Open.
    PrefsStatus Status() const { return _status; }
    // Why Open refused (empty when it did not).
    const std::string& OpenError() const { return _openError; }
    // Why the file, and then the backup, were not used at Open (None when used or not needed).
    PrefsFault FileFault() const { return _fileFault; }
    PrefsFault BackupFault() const { return _backupFault; }
    const std::filesystem::path& FilePath() const { return _path; }
    // Open, but saving would replace a file this build cannot read (saved by a newer version).
    bool IsReadOnly() const { return !_readOnlyReason.empty(); }
    const std::string& ReadOnlyReason() const { return _readOnlyReason; }
    // Where the files Open could not use were moved.
    const std::vector<std::filesystem::path>& KeptAside() const { return _keptAside; }
    // After an Unreadable open: moves the files that could not be read aside ("<file>.unreadable.<time>", never
    // removed), which Save would otherwise do first. True when none is left in its place.
    bool KeepUnreadableAside();
    // Whether Save can write in the store's folder at all; `error` says why not.
    bool CheckWritable(std::string& error) const;

    bool HasKey(std::string_view key) const;
    // Every key that starts with `prefix`, in byte order.
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const;
    // Missing keys (and keys holding another type, with a warning) give false, 0, 0, none and 0.
    bool GetBool(std::string_view key) const;
    int32_t GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;
    BigInteger GetBigInteger(std::string_view key) const;

    // Sets before Open are refused with an error: Open would drop them.
    void SetBool(std::string_view key, bool value);
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void SetBigInteger(std::string_view key, const BigInteger& value);
    void DeleteKey(std::string_view key);

    // Writes every value to the file. False (error logged) when anything fails; the files on disk then still hold
    // the last good state, and LastSaveError says why.
    bool Save();
    // Why the latest Save failed (or, after TakeFinishedSaves, the latest background write); empty when it
    // succeeded.
    const std::string& LastSaveError() const { return _lastSaveError; }

    // Save without waiting for the disk: the values are sealed now and written by a thread of the store's own, in
    // the order asked for (a newer save replaces one that has not started). The save's number, whose outcome
    // TakeFinishedSaves gives later; 0 when it failed now (LastSaveError says why). Save, Open and
    // KeepUnreadableAside wait for what is being written; outcomes not yet taken stay for TakeFinishedSaves.
    uint64_t SaveInBackground();
    bool HasFinishedSaves() const;
    // The outcomes of the background writes that ended since the last take, oldest first (their log lines are
    // written now, on this thread).
    std::vector<PrefsWriteOutcome> TakeFinishedSaves();
    // Until no background write waits or runs.
    void WaitForSaves();

    // Test hook: the next Saves stop where a crash could: once the new file is written (nothing renamed yet), or
    // once the current file has been moved to the backup (the new one not yet in its place).
    enum class SaveStop { None, AfterWrite, AfterBackup };
    void StopSavesForTest(SaveStop stop) { _stop = stop; }
    // Test hook: the key-derivation cost of stores created from now on in this process (clamped to the format's
    // bounds); tests that open many stores use the smallest.
    static void SetNewStoreIterationsForTest(uint32_t iterations);

private:
    // What Save may do with the file now at _path.
    enum class FileState { None, Good, NotUsed, Unreadable };

    template <class T>
    T Get(std::string_view key, const char* typeName) const;
    void Set(std::string_view key, PrefsValue value);
    struct DerivedKey {
        std::array<uint8_t, PrefsFile::SaltSize> salt{};
        uint32_t iterations = 0;
        Bytes key;
    };
    PrefsFault TryLoad(const std::filesystem::path& path, std::string_view passphrase, DerivedKey& cache,
                       PrefsEntries& entries);
    bool SetAside(const std::filesystem::path& path);
    bool SetAside(const std::filesystem::path& path, PrefsWriteOutcome& outcome);
    void Apply(const PrefsWriteOutcome& outcome);
    bool EncodeForSave(Bytes& file);
    // The file's steps on disk. Runs on the writer's thread for background saves: it alone touches the file
    // states below until the write has ended.
    bool WriteFile(const Bytes& file, SaveStop stop, PrefsWriteOutcome& outcome);
    void SetAsideAtOpen(const std::filesystem::path& backup);
    bool SaveFailed(std::string why);
    void Close();

    PrefsStatus _status = PrefsStatus::Closed;
    PrefsFault _fileFault = PrefsFault::None;
    PrefsFault _backupFault = PrefsFault::None;
    FileState _fileState = FileState::None;
    bool _backupUnreadable = false;
    bool _backupNewer = false;
    std::string _readOnlyReason;
    std::string _openError;
    std::string _lastSaveError;
    std::vector<std::filesystem::path> _keptAside;
    std::filesystem::path _folder;
    std::filesystem::path _path;
    PrefsEntries _entries;
    Bytes _salt;
    Bytes _key;
    // A new store's key, being derived (PrefsKeyCache): taken by the first Save.
    std::shared_future<std::shared_ptr<const Bytes>> _keyAhead;
    uint32_t _iterations = PrefsFile::DefaultIterations;
    SaveStop _stop = SaveStop::None;
    // Last: it ends (and with it any write using this store) before anything else goes.
    std::unique_ptr<PrefsSaveQueue> _queue;
};

}  // namespace Engine
