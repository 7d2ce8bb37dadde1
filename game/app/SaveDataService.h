#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/reactive/Subject.h"
#include "framework/core/PrefsStore.h"
#include "game/app/SaveData.h"

class MasterManager;

// The one owner of the saved document: reads (or first creates) it through the prefs store, writes it back on
// request, and hands out its records.
class SaveDataService {
public:
    // A stored text that did not read whole is kept under its own key "SaveData.Damaged.<number>.<UTC time>", so
    // that nothing the player had is destroyed; the newest KeptDamagedTexts are kept.
    static constexpr const char* DamagedSaveDataKeyPrefix = "SaveData.Damaged.";
    static constexpr size_t KeptDamagedTexts = 5;

    SaveDataService();
    // Tests give their own masters; the game's come from the application manager.
    explicit SaveDataService(const MasterManager* masters);
    ~SaveDataService();
    SaveDataService(const SaveDataService&) = delete;
    SaveDataService& operator=(const SaveDataService&) = delete;

    // Reads the stored document (storing a new one first when there is none) and holds it. A member that does not
    // read starts afresh and the rest is kept; a text that is no JSON object starts a new document. Either way the
    // stored text is first kept aside and the mended document saved.
    void LoadSaveData();
    // Writes the held document and flushes the store. False (logged) when the write failed: the document stays in
    // memory and the next save writes it again. Every outcome goes out on Saved(): with the store's background
    // saves, once the write has ended (true then only says it is on its way).
    bool SaveSaveData();
    bool IsLoaded() const { return static_cast<bool>(_saveData); }

    // What became of one SaveSaveData: written, or not and why.
    struct SaveOutcome {
        bool Saved = false;
        std::string Reason;
    };
    // Every save point's outcome, as it happens: whoever tells the player listens here, not at each caller.
    Engine::Observable<SaveOutcome> Saved() const { return _saved.AsObservable(); }

    // The check of the stored document that the prefs store runs when it opens (PrefsStore::SetProgressCheck):
    // why the text under "SaveData" cannot be read as a document at all, or empty (no document yet is no fault).
    // Such a document would start a new game, so the player is asked first.
    static std::string UnreadableStoredDocument();

    // The keys of the kept damaged texts, oldest first.
    static std::vector<std::string> DamagedSaveDataKeys();

    std::shared_ptr<CommonSaveData> GetCommonSaveData() const { return Get(&SaveData::Common); }
    std::shared_ptr<BattleSaveData> GetBattleSaveData() const { return Get(&SaveData::Battle); }
    std::shared_ptr<PlayerSaveData> GetPlayerSaveData() const { return Get(&SaveData::Player); }
    std::shared_ptr<RecordSaveData> GetRecordSaveData() const { return Get(&SaveData::Record); }
    std::shared_ptr<CardBookSaveData> GetCardBookSaveData() const { return Get(&SaveData::CardBook); }
    std::shared_ptr<ConfigSaveData> GetConfigSaveData() const { return Get(&SaveData::Config); }
    const std::shared_ptr<SaveData>& Current() const { return _saveData; }

private:
    template <class T>
    std::shared_ptr<T> Get(const std::shared_ptr<T>& (SaveData::*record)() const) const {
        return _saveData ? (_saveData.get()->*record)() : nullptr;
    }
    const MasterManager* Masters() const;
    static void KeepDamagedText(const std::string& text);
    void OnWriteFinished(const BrelFramework::Fw::PrefsStore::SaveResult& result);

    const MasterManager* _masters = nullptr;
    std::shared_ptr<SaveData> _saveData;
    Engine::Subject<SaveOutcome> _saved;
    // This service's saves on their way, oldest first: a write's outcome tells of every one up to its number.
    std::deque<uint64_t> _awaited;
    int _writeListener = 0;
};
