/*
 * Wraps one encrypted preferences store in static functions and tracks what went wrong while
 * opening, reading or saving it. Init replaces the store and sorts problems into three kinds: it
 * cannot be opened, its progress cannot be read, or it cannot be written. Unreadable progress
 * blocks Save until StartAnew has put the old data aside. Saves run either at once or in the
 * background; background outcomes are collected by PollSaves, from a frame hook or a flush, and
 * passed to the SaveFinished listeners.
 */
#include "framework/core/PrefsStore.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/DurableFile.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PrefsKeyCache.h"

namespace BrelFramework::Fw {

namespace {

struct PrefsSettings {
    std::string passphrase;
    static auto JsonMembers() { return std::tuple{Engine::JsonMember("passphrase", &PrefsSettings::passphrase)}; }
};

struct StoreState {
    // Never null, so the getters and setters can be called before Init.
    std::unique_ptr<Engine::EncryptedPrefs> store = std::make_unique<Engine::EncryptedPrefs>();
    bool initialized = false;
    std::string openError;
    std::string savingProblem;
    // While this holds text, Save refuses to write.
    std::string unreadableProgress;
    std::vector<std::string> keptUnreadable;
    std::function<std::string()> progressCheck;
    std::string lastSaveError;
    // Set by the first failure and kept through later successes, unlike the last error; only Reset
    // clears it.
    std::string firstSaveError;
    bool background = false;
    uint64_t lastQueued = 0;
    Engine::Runtime* pollRuntime = nullptr;
    // Zero means that no hook is installed.
    Engine::Runtime::HookId pollHook = 0;
    Engine::Event<const PrefsStore::SaveResult&> saveFinished;
};

// Lives as long as the process, so it can outlast the runtime whose hook it remembers.
StoreState& S() {
    static StoreState state;
    return state;
}

// Leaves the error untouched on success. Quiet only suppresses the log line, for Prefetch, since
// Init reads the same file again and reports it.
std::string ReadPassphrase(std::string& error, bool quiet = false) {
    const std::string path = Engine::Application::AssetsPath() + "/settings/Prefs.json";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    PrefsSettings settings;
    if (!in || !Engine::FromJsonText(text.str(), settings)) {
        error = "the store's settings (" + path + ") cannot be read";
        if (!quiet) Engine::Log::Error("Prefs settings unreadable: " + path);
    } else if (settings.passphrase.empty()) {
        error = "the store's settings (" + path + ") give no passphrase";
    }
    return settings.passphrase;
}

// Why neither the store file nor its backup could be used, and where they are.
std::string UnusableStoreText(const Engine::EncryptedPrefs& store) {
    const std::filesystem::path& path = store.FilePath();
    std::string text =
        fmt::format("{} could not be read ({})", path.string(), Engine::PrefsFaultText(store.FileFault()));
    if (store.BackupFault() == Engine::PrefsFault::Missing)
        text += " and there is no backup";
    else
        text += fmt::format(", nor could its backup ({})", Engine::PrefsFaultText(store.BackupFault()));
    return text;
}

}  // namespace

void PrefsStore::Prefetch() {
    std::string error;
    const std::string passphrase = ReadPassphrase(error, true);
    const std::string folder = Engine::Application::PersistentDataPath();
    if (passphrase.empty() || folder.empty()) return;  // Init reports it
    // Uses the same file name and passphrase as Init, so both must change together.
    Engine::PrefsKeyCache::Get().Prefetch(std::filesystem::path(folder) / FileName, passphrase);
}

void PrefsStore::Init() {
    StoreState& s = S();
    // The store about to be replaced finishes its writes first, and tells them.
    FlushSaves();
    s.store = std::make_unique<Engine::EncryptedPrefs>();
    s.openError.clear();
    s.savingProblem.clear();
    s.unreadableProgress.clear();
    s.keptUnreadable.clear();
    const std::string passphrase = ReadPassphrase(s.openError);
    s.store->Open(FileName, passphrase);
    s.initialized = s.store->IsOpen();
    if (!s.initialized) {
        // A passphrase problem found above is the nearer cause, so it is not overwritten by the
        // store's own error.
        if (s.openError.empty()) s.openError = s.store->OpenError();
        Engine::Log::Error("The player's data cannot be opened: " + s.openError);
        return;
    }
    // The game's own check runs when the store was not found unreadable, or is read-only. By then
    // the store counts as initialised, so the check can use the getters.
    if (s.store->Status() == Engine::PrefsStatus::Unreadable && !s.store->IsReadOnly())
        s.unreadableProgress = UnusableStoreText(*s.store);
    else if (s.progressCheck)
        s.unreadableProgress = s.progressCheck();
    if (!s.unreadableProgress.empty())
        Engine::Log::Error("The saved progress cannot be read: " + s.unreadableProgress +
                           "; it stays as it is until the player chooses to start anew");
    std::string problem;
    // Not fatal: the store stays open and readable, and the problem is kept for the caller to
    // show.
    if (!s.store->CheckWritable(problem)) {
        s.savingProblem = problem;
        Engine::Log::Error("Progress will not be kept: " + problem);
    }
}

const std::string& PrefsStore::UnreadableProgress() {
    return S().unreadableProgress;
}

void PrefsStore::SetProgressCheck(std::function<std::string()> check) {
    S().progressCheck = std::move(check);
}

// Returns true when saving may go ahead, also when nothing was unreadable. On false the block
// stays in place, and the call can be repeated.
bool PrefsStore::StartAnew() {
    StoreState& s = S();
    if (s.unreadableProgress.empty()) return true;
    // A copy taken beforehand, so that only new files are added below: if it had 1 entry and the
    // store now lists 3, entries 1 and 2 are appended.
    const std::vector<std::filesystem::path> before = s.store->KeptAside();
    bool kept = true;
    if (s.store->Status() == Engine::PrefsStatus::Unreadable) {
        kept = s.store->KeepUnreadableAside();
        for (size_t i = before.size(); i < s.store->KeptAside().size(); ++i)
            s.keptUnreadable.push_back(s.store->KeptAside()[i].string());
    } else {
        // The store itself reads; what the game could not read in it is kept as a copy of the whole file.
        std::string error;
        // Getting neither a copy nor an error does not count as a failure.
        if (auto copy = Engine::DurableFile::KeepCopy(s.store->FilePath(), "unreadable", error))
            s.keptUnreadable.push_back(copy->string());
        else if (!error.empty())
            kept = false;
        if (!kept) Engine::Log::Error("Cannot keep a copy of " + s.store->FilePath().string() + ": " + error);
    }
    if (!kept) return false;
    for (const std::string& path : s.keptUnreadable) Engine::Log::Warning("The unreadable progress is kept as " + path);
    s.unreadableProgress.clear();
    return true;
}

const std::vector<std::string>& PrefsStore::KeptUnreadable() {
    return S().keptUnreadable;
}

bool PrefsStore::IsInitialized() {
    return S().initialized;
}
// Changes only the flag that Save and other callers consult; it neither opens nor closes the
// store.
void PrefsStore::SetIsInitialized(bool value) {
    S().initialized = value;
}
const std::string& PrefsStore::OpenError() {
    return S().openError;
}
const std::string& PrefsStore::SavingProblem() {
    return S().savingProblem;
}

bool PrefsStore::HasKey(std::string_view key) {
    return S().store->HasKey(key);
}
std::vector<std::string> PrefsStore::KeysWithPrefix(std::string_view prefix) {
    return S().store->KeysWithPrefix(prefix);
}
bool PrefsStore::GetBool(std::string_view key) {
    return S().store->GetBool(key);
}
void PrefsStore::SetBool(std::string_view key, bool value) {
    S().store->SetBool(key, value);
}
int PrefsStore::GetInt(std::string_view key) {
    return S().store->GetInt(key);
}
void PrefsStore::SetInt(std::string_view key, int value) {
    S().store->SetInt(key, value);
}
float PrefsStore::GetFloat(std::string_view key) {
    return S().store->GetFloat(key);
}
void PrefsStore::SetFloat(std::string_view key, float value) {
    S().store->SetFloat(key, value);
}
std::optional<std::string> PrefsStore::GetString(std::string_view key) {
    return S().store->GetString(key);
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
    S().store->SetString(key, value);
}
Engine::BigInteger PrefsStore::GetBigInteger(std::string_view key) {
    return S().store->GetBigInteger(key);
}
void PrefsStore::SetBigInteger(std::string_view key, const Engine::BigInteger& value) {
    S().store->SetBigInteger(key, value);
}
void PrefsStore::DeleteKey(std::string_view key) {
    S().store->DeleteKey(key);
}
// In background mode true means queued, not written; the result arrives later through
// SaveFinished. A direct save reports only through the return value and the error texts.
bool PrefsStore::Save() {
    if (!S().initialized) {
        Engine::Log::Error("Prefs: nothing is saved while the store is not open");
        return false;
    }
    if (!S().unreadableProgress.empty()) {
        // Until the player has chosen to start anew, nothing is written beside the progress that did not read.
        Engine::Log::Error("Prefs: nothing is saved before the player has chosen to start anew");
        return false;
    }
    StoreState& s = S();
    if (s.background) {
        // Sequence 0 means the save was not queued, and control falls through to the failure note
        // below.
        if (const uint64_t sequence = s.store->SaveInBackground(); sequence != 0) {
            s.lastQueued = sequence;
            return true;
        }
    } else if (s.store->Save()) {
        s.lastSaveError.clear();
        return true;
    }
    NoteFailedSave(s.store->LastSaveError());
    return false;
}

void PrefsStore::SetBackgroundSaves(bool on) {
    StoreState& s = S();
    if (!on) {
        FlushSaves();
        // The remembered runtime may be gone by now, so its pointer is used only if it is still
        // the current one.
        if (s.pollHook != 0 && Engine::Runtime::TryCurrent() == s.pollRuntime) s.pollRuntime->RemoveHook(s.pollHook);
        s.pollHook = 0;
        s.pollRuntime = nullptr;
        s.background = false;
        return;
    }
    // A second call must not add a second hook.
    if (s.background) return;
    s.background = true;
    // With no runtime there is no hook, and outcomes wait until PollSaves or FlushSaves is called.
    if (Engine::Runtime* runtime = Engine::Runtime::TryCurrent()) {
        s.pollRuntime = runtime;
        s.pollHook = runtime->AddHook(Engine::FramePhase::Input, [] { PollSaves(); });
    }
}

bool PrefsStore::BackgroundSaves() {
    return S().background;
}

uint64_t PrefsStore::LastQueuedSave() {
    return S().lastQueued;
}

Engine::Event<const PrefsStore::SaveResult&>& PrefsStore::SaveFinished() {
    return S().saveFinished;
}

void PrefsStore::PollSaves() {
    StoreState& s = S();
    if (!s.store->HasFinishedSaves()) return;
    for (const Engine::PrefsWriteOutcome& outcome : s.store->TakeFinishedSaves()) {
        if (outcome.saved)
            s.lastSaveError.clear();
        else
            NoteFailedSave(outcome.error);
        // The error text is empty for a successful save, because the branch above has just cleared
        // it.
        s.saveFinished.Invoke(SaveResult{outcome.sequence, outcome.saved, s.lastSaveError});
    }
}

// Waits first and polls second, so listeners have heard every outcome that the wait completed
// before this returns.
void PrefsStore::FlushSaves() {
    S().store->WaitForSaves();
    PollSaves();
}

void PrefsStore::NoteFailedSave(const std::string& error) {
    StoreState& s = S();
    s.lastSaveError = error.empty() ? std::string("the store was not written") : error;
    if (s.firstSaveError.empty()) s.firstSaveError = s.lastSaveError;
    Engine::Log::Error("Prefs: the player's data was not saved; it is kept in memory and the next save tries again");
}

const std::string& PrefsStore::LastSaveError() {
    return S().lastSaveError;
}
const std::string& PrefsStore::FirstSaveError() {
    return S().firstSaveError;
}

// The reference is good only until Init or Reset replaces the store.
Engine::EncryptedPrefs& PrefsStore::Store() {
    return *S().store;
}

void PrefsStore::Reset() {
    // Must come first: it flushes the old store and removes the hook. That flush can still record
    // a failed save, which is why the error texts are cleared afterwards. Listeners of
    // SaveFinished stay subscribed.
    SetBackgroundSaves(false);
    S().lastQueued = 0;
    S().store = std::make_unique<Engine::EncryptedPrefs>();
    S().initialized = false;
    S().openError.clear();
    S().savingProblem.clear();
    S().unreadableProgress.clear();
    S().keptUnreadable.clear();
    S().progressCheck = nullptr;
    S().lastSaveError.clear();
    S().firstSaveError.clear();
}

}  // namespace BrelFramework::Fw
