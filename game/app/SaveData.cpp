#include "game/app/SaveData.h"

std::shared_ptr<SaveData> SaveData::FromText(const std::string& text, const MasterManager& masters) {
    auto data = std::make_shared<SaveData>();
    Engine::Json json;
    if (Engine::JsonStatus parsed = Engine::ParseJson(text, json); !parsed)
        throw SaveDataFormatError("The saved document is not JSON: " + parsed.Message());
    if (!json.is_object()) throw SaveDataFormatError("The saved document is not a JSON object");
    if (Engine::JsonStatus read = Engine::FromJson(json, *data); !read)
        throw SaveDataFormatError("The saved document does not read: " + read.Message());
    data->AfterLoad(masters);
    return data;
}

std::string SaveData::ToText() const {
    return Engine::ToJsonText(*this);
}

void SaveData::AfterLoad(const MasterManager& masters) {
    // Records the text held repair themselves in document order, then the missing ones come in constructed.
    if (_commonSaveData) _commonSaveData->Repair();
    if (_battleSaveData) _battleSaveData->Repair(masters);
    if (_playerSaveData) _playerSaveData->Repair();
    if (_recordSaveData) _recordSaveData->Repair();
    if (_cardBookSaveData) _cardBookSaveData->Repair();
    if (_configSaveData) _configSaveData->Repair();

    if (!_battleSaveData) {
        _battleSaveData = std::make_shared<BattleSaveData>();
        _battleSaveData->Repair(masters);
    }
    if (!_commonSaveData) {
        _commonSaveData = std::make_shared<CommonSaveData>();
        _commonSaveData->Repair();
    }
    if (!_playerSaveData) {
        _playerSaveData = std::make_shared<PlayerSaveData>();
        _playerSaveData->Repair();
    }
    if (!_recordSaveData) {
        _recordSaveData = std::make_shared<RecordSaveData>();
        _recordSaveData->Repair();
    }
    if (!_cardBookSaveData || !_cardBookSaveData->IsInitialized()) {
        _cardBookSaveData = std::make_shared<CardBookSaveData>();
        _cardBookSaveData->Repair();
    }
    if (!_configSaveData || !_configSaveData->IsInitialized()) {
        _configSaveData = std::make_shared<ConfigSaveData>();
        _configSaveData->Repair();
    }
}
