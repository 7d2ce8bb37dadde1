#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // next Save writes them again.
    static bool Save();
    // Why the latest Save failed; empty once one succeeds.
    static const std::string& LastSaveError();
    // Why the first failed Save of this run failed; it stays set for the run, so that a run that lost progress at
    // any moment can say so at its end.
    static const std::string& FirstSaveError();

    // The store itself (tests look at its status).
    static Engine::EncryptedPrefs& Store();
    // Closes the store and forgets everything in memory (tests start each case afresh).
    static void Reset();
};

}  // namespace BrelFramework::Fw
