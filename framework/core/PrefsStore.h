#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/prefs/BigInteger.h"
#include "engine/prefs/EncryptedPrefs.h"

namespace BrelFramework::Fw {

// The only place the program keeps values on the device: a typed key-value facade over the encrypted store,
// which writes one file in the player's data folder. Sets stay in memory until Save.
class PrefsStore {
public:
    static constexpr const char* FileName = "savedata.dat";

    // Opens the store on its file and loads every stored value. The passphrase is a setting
    // (settings/Prefs.json under the assets folder). A store that could not open stays uninitialised, and
    // OpenError says why.
    static void Init();
    // Starts deriving the store's key on a worker thread, so that the start goes on meanwhile and Init finds
    // it done or under way (the data and assets folders must be set). Nothing for a new store.
    static void Prefetch();
    static bool IsInitialized();
    static void SetIsInitialized(bool value);
    static const std::string& OpenError();
    // Empty while progress can be kept; otherwise why it cannot (a data folder that cannot be written, a store
    // saved by a newer version), for the player to be told.
    static const std::string& SavingProblem();

    // Empty when the progress kept in the store reads; otherwise why it does not and where it is kept, for the
    // player to be asked before anything starts anew over it: neither the store file nor its backup could be
    // used, or the game's own check (SetProgressCheck) refused what the store holds.
    static const std::string& UnreadableProgress();
    // The game's check of the progress it keeps in the store, run by Init on a store that opened: why it cannot be
    // read, or empty. The framework knows nothing of what the game keeps.
    static void SetProgressCheck(std::function<std::string()> check);
    // The player chose to start anew over unreadable progress: what could not be read is kept aside, never
    // removed (unusable files moved to "<file>.unreadable.<time>"; a store whose progress the game refused copied
    // there), and UnreadableProgress is cleared. False (logged) when it could not be kept aside; nothing may then
    // be written, and Save keeps refusing to write over it.
    static bool StartAnew();
    // Where StartAnew kept what could not be read.
    static const std::vector<std::string>& KeptUnreadable();

    static bool HasKey(std::string_view key);
    static std::vector<std::string> KeysWithPrefix(std::string_view prefix);
    static bool GetBool(std::string_view key);
    static void SetBool(std::string_view key, bool value);
    static int GetInt(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key);
    static void SetFloat(std::string_view key, float value);
    static std::optional<std::string> GetString(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);
    static Engine::BigInteger GetBigInteger(std::string_view key);
    static void SetBigInteger(std::string_view key, const Engine::BigInteger& value);
    static void DeleteKey(std::string_view key);
    // Writes every value to the file. A failed write is logged as an error; the values stay in memory and the
    // next Save writes them again. With background saves, true means the values are sealed and on their way: the
    // write's outcome comes on SaveFinished, and false only tells of a failure known at once.
    static bool Save();

    // What became of one write of the store (the number LastQueuedSave gave for it; a write also stands for the
    // older saves it replaced).
    struct SaveResult {
        uint64_t sequence = 0;
        bool saved = false;
        std::string error;
    };
    // Saves write on the store's own thread from now on, and their outcomes come back each frame (the runtime's
    // input phase) through PollSaves. Off waits for what is being written and tells its outcome.
    static void SetBackgroundSaves(bool on);
    static bool BackgroundSaves();
    // The number of the latest save handed to the background writer; 0 when none.
    static uint64_t LastQueuedSave();
    // Every background write's outcome, on the frame's thread, after LastSaveError and FirstSaveError took it.
    static Engine::Event<const SaveResult&>& SaveFinished();
    // Tells the outcomes of the background writes that have ended; cheap when none has.
    static void PollSaves();
    // Waits until every save asked for is on disk (or has failed) and tells the outcomes: before the application
    // may be killed or ends.
    static void FlushSaves();
    // Why the latest Save failed; empty once one succeeds.
    static const std::string& LastSaveError();
    // Why the first failed Save of this run failed; it stays set for the run, so that a run that lost progress at
    // any moment can say so at its end.
    static const std::string& FirstSaveError();

    // The store itself (tests look at its status).
    static Engine::EncryptedPrefs& Store();
    // Closes the store and forgets everything in memory (tests start each case afresh).
    static void Reset();

private:
    static void NoteFailedSave(const std::string& error);
};

}  // namespace BrelFramework::Fw
