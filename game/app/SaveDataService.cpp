#include "game/app/SaveDataService.h"

#include "engine/core/Log.h"
#include "framework/core/PrefsStore.h"
#include "game/app/ApplicationManager.h"

using BrelFramework::Fw::PrefsStore;

const MasterManager* SaveDataService::Masters() const {
    if (_masters) return _masters;
    ApplicationManager* app = ApplicationManager::Instance();
    return app ? app->MasterManager() : nullptr;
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
        _saveData = std::make_shared<SaveData>();
        SaveSaveData();
    }
    const std::string text = PrefsStore::GetString(SaveData::SaveDataKey).value_or(std::string());
    try {
        _saveData = SaveData::FromText(text, *masters);
    } catch (const SaveDataFormatError& e) {
        // A damaged document must not block every later start: keep it aside and begin afresh.
        Engine::Log::Error(std::string(e.what()) + "; kept aside, starting a new save");
        PrefsStore::SetString(DamagedSaveDataKey, text);
        _saveData = std::make_shared<SaveData>();
        _saveData->AfterLoad(*masters);
        SaveSaveData();
    }
}

void SaveDataService::SaveSaveData() {
    if (!_saveData) return;
    PrefsStore::SetString(SaveData::SaveDataKey, _saveData->ToText());
    PrefsStore::Save();
}
