/*
 * Loads, holds and writes the player's document through the prefs store and reports how each write
 * ended. LoadSaveData has SaveData read and mend the text and, if anything was wrong, keeps the
 * old text aside before saving the mended one. SaveSaveData reports at once, unless the store
 * saves in the background: then it queues the save's number in `_awaited`, and OnWriteFinished
 * reports when the store announces the result. A load needs an open store and the master data, and
 * without either leaves the held document as it was.
 */
#include "game/app/SaveDataService.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "framework/core/PrefsStore.h"
#include "game/app/ApplicationManager.h"

using BrelFramework::Fw::PrefsStore;

SaveDataService::SaveDataService() : SaveDataService(nullptr) {}

SaveDataService::SaveDataService(const MasterManager* masters) : _masters(masters) {
    _writeListener =
        PrefsStore::SaveFinished().Add([this](const PrefsStore::SaveResult& result) { OnWriteFinished(result); });
}

SaveDataService::~SaveDataService() {
    // The listener captures `this`; left registered, it would run on a destroyed service when the
    // next write ends.
    PrefsStore::SaveFinished().Remove(_writeListener);
}

const MasterManager* SaveDataService::Masters() const {
    if (_masters) return _masters;
    // Looked up at each call instead of in the constructor, so a service built before the
    // application manager still finds the masters later.
    ApplicationManager* app = ApplicationManager::Instance();
    return app ? app->MasterManager() : nullptr;
}

std::vector<std::string> SaveDataService::DamagedSaveDataKeys() {
    // The number is zero-padded, so byte order is the order they were kept in.
    return PrefsStore::KeysWithPrefix(DamagedSaveDataKeyPrefix);
}

void SaveDataService::KeepDamagedText(const std::string& text) {
    std::vector<std::string> kept = DamagedSaveDataKeys();
    // The same text again (a start whose mended document could not be saved) is kept once.
    if (!kept.empty() && PrefsStore::GetString(kept.back()) == text) return;
    // Numbering goes on from the newest key, not from how many are kept, so deleting old texts
    // never makes a number come up again. The parse stops at the dot after the digits: a newest
    // key with 000007 gives 7, and the next one gets 000008. With nothing kept, the first is
    // 000001.
    unsigned long number = 0;
    if (!kept.empty())
        number =
            std::strtoul(kept.back().c_str() + std::char_traits<char>::length(DamagedSaveDataKeyPrefix), nullptr, 10);
    const std::string key =
        fmt::format("{}{:06}.{:%Y%m%dT%H%M%SZ}", DamagedSaveDataKeyPrefix, number + 1,
                    fmt::gmtime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now())));
    PrefsStore::SetString(key, text);
    kept.push_back(key);
    // The list is oldest first and the new key is at its end, so a sixth text pushes out the front
    // one.
    while (kept.size() > KeptDamagedTexts) {
        PrefsStore::DeleteKey(kept.front());
        kept.erase(kept.begin());
    }
    Engine::Log::Warning("The stored save document was kept as it was under '" + key + "'");
}

void SaveDataService::LoadSaveData() {
    if (!PrefsStore::IsInitialized()) {
        Engine::Log::Error("The save data cannot be read before the prefs store is open");
        return;
    }
    const MasterManager* masters = Masters();
    if (!masters) {
        Engine::Log::Error("The save data cannot be read before the master data is loaded");
        return;
    }
    if (!PrefsStore::HasKey(SaveData::SaveDataKey)) {
        // This document is stored without records; the code below reads it back like any other,
        // and AfterLoad creates them.
        _saveData = std::make_shared<SaveData>();
        SaveSaveData();
    }
    const std::string text = PrefsStore::GetString(SaveData::SaveDataKey).value_or(std::string());
    std::vector<std::string> problems;
    try {
        _saveData = SaveData::FromText(text, *masters, &problems);
    } catch (const SaveDataFormatError& e) {
        // A damaged document must not block every later start: keep it aside and begin afresh.
        Engine::Log::Error(std::string(e.what()) + "; kept aside, starting a new save");
        problems.push_back(e.what());
        _saveData = std::make_shared<SaveData>();
        // FromText threw before it could return a repaired document, so the records of this new
        // one are created here.
        _saveData->AfterLoad(*masters);
    }
    if (problems.empty()) return;
    // The damaged text is kept before the mended document takes its key.
    KeepDamagedText(text);
    SaveSaveData();
}

bool SaveDataService::SaveSaveData() {
    // With no document held, nothing is written and no outcome goes out.
    if (!_saveData) return false;
    PrefsStore::SetString(SaveData::SaveDataKey, _saveData->ToText());
    if (PrefsStore::Save()) {
        // A background save is only queued at this point, so its outcome has to wait for
        // OnWriteFinished; a direct one has already ended.
        if (PrefsStore::BackgroundSaves())
            _awaited.push_back(PrefsStore::LastQueuedSave());
        else
            _saved.OnNext({true, {}});
        return true;
    }
    Engine::Log::Error("The player's progress could not be saved now; the next save tries again");
    _saved.OnNext({false, PrefsStore::LastSaveError().empty() ? std::string("the store was not written")
                                                              : PrefsStore::LastSaveError()});
    return false;
}

void SaveDataService::OnWriteFinished(const PrefsStore::SaveResult& result) {
    // A write of another's save tells nothing of ours; one that replaced ours tells of it.
    if (_awaited.empty() || _awaited.front() > result.sequence) return;
    while (!_awaited.empty() && _awaited.front() <= result.sequence) _awaited.pop_front();
    // One outcome goes out for all the numbers just removed. With 3, 5 and 8 awaited, a result
    // numbered 6 settles 3 and 5 and leaves 8 waiting, while a result numbered 2 has already
    // returned above.
    if (result.saved) {
        _saved.OnNext({true, {}});
    } else {
        Engine::Log::Error("The player's progress could not be saved now; the next save tries again");
        _saved.OnNext({false, result.error.empty() ? std::string("the store was not written") : result.error});
    }
}

// Makes the same parse and object tests as SaveData::FromText but changes nothing. Single members
// that cannot be read are not reported here, as the load mends those by itself.
std::string SaveDataService::UnreadableStoredDocument() {
    if (!PrefsStore::HasKey(SaveData::SaveDataKey)) return {};
    const std::string where = PrefsStore::Store().FilePath().string();
    const std::optional<std::string> text = PrefsStore::GetString(SaveData::SaveDataKey);
    if (!text) return "the saved progress in " + where + " is not a text";
    Engine::Json json;
    if (Engine::JsonStatus parsed = Engine::ParseJson(*text, json); !parsed)
        return "the saved progress in " + where + " is not JSON (" + parsed.Message() + ")";
    if (!json.is_object()) return "the saved progress in " + where + " is not a JSON object";
    return {};
}
