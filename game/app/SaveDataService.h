#pragma once

#include <memory>

#include "game/app/SaveData.h"

class MasterManager;

// The one owner of the saved document: reads (or first creates) it through the prefs store, writes it back on
// request, and hands out its records.
class SaveDataService {
public:
    // The key a document that could not be read is kept under, so that nothing the player had is destroyed.
    static constexpr const char* DamagedSaveDataKey = "SaveData.Damaged";

    SaveDataService() = default;
    // Tests give their own masters; the game's come from the application manager.
    explicit SaveDataService(const MasterManager* masters) : _masters(masters) {}

    // Reads the stored document (storing a new one first when there is none) and holds it. A stored text that
    // does not read is kept aside under DamagedSaveDataKey, logged, and replaced by a new document.
    void LoadSaveData();
    void SaveSaveData();
    bool IsLoaded() const { return static_cast<bool>(_saveData); }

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

    const MasterManager* _masters = nullptr;
    std::shared_ptr<SaveData> _saveData;
};
