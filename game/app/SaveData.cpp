/*
 * Turns the stored text into a document and back without losing members it does not know. FromText
 * parses the text, reads it into a new document, keeps the raw object in `_stored` and has
 * AfterLoad repair the records. ToText serialises the records and then merges in from `_stored`
 * whatever they lack. A text that is no JSON object throws before a document is returned, so the
 * caller's current one stays untouched.
 */
#include "game/app/SaveData.h"

#include "engine/core/Log.h"
#include "engine/json/JsonLenientRead.h"

namespace {

// Adds what `stored` holds and `written` lacks, member by member down through nested objects.
void KeepUnknownMembers(Engine::Json& written, const Engine::Json& stored) {
    // Ends the recursion at scalars and arrays. There the written value stands, and unknown
    // members of objects inside an array are not carried over.
    if (!written.is_object() || !stored.is_object()) return;
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        auto known = written.find(it.key());
        // The written value wins wherever both have the key: stored {a:1, b:{c:2, d:3}} and
        // written {a:5, b:{c:4}} give {a:5, b:{c:4, d:3}}.
        if (known == written.end())
            written[it.key()] = it.value();
        else
            KeepUnknownMembers(*known, it.value());
    }
}

}  // namespace

std::shared_ptr<SaveData> SaveData::FromText(const std::string& text, const MasterManager& masters,
                                             std::vector<std::string>* problems) {
    auto data = std::make_shared<SaveData>();
    Engine::Json json;
    if (Engine::JsonStatus parsed = Engine::ParseJson(text, json); !parsed)
        throw SaveDataFormatError("The saved document is not JSON: " + parsed.Message());
    if (!json.is_object()) throw SaveDataFormatError("The saved document is not a JSON object");
    std::vector<std::string> found;
    Engine::FromJsonLenient(json, *data, found);
    for (const std::string& problem : found)
        Engine::Log::Error("The saved document's " + problem + "; that member starts afresh, the rest is kept");
    // Appended, so that what the caller has already gathered stays in the list.
    if (problems) problems->insert(problems->end(), found.begin(), found.end());
    // `json` is moved from here, so the member read has to come before this line.
    data->_stored = std::move(json);
    data->AfterLoad(masters);
    return data;
}

std::string SaveData::ToText() const {
    Engine::Json written = Engine::ToJson(*this);
    KeepUnknownMembers(written, _stored);
    return Engine::DumpJson(written);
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
    // Fresh records need the repair as well, because their constructed values are not playable:
    // the player's levels start at -1 and become 1.
    if (!_playerSaveData) {
        _playerSaveData = std::make_shared<PlayerSaveData>();
        _playerSaveData->Repair();
    }
    if (!_recordSaveData) {
        _recordSaveData = std::make_shared<RecordSaveData>();
        _recordSaveData->Repair();
    }
    // A record that was in the text but still counts as uninitialised after its repair is replaced
    // by a fresh one.
    if (!_cardBookSaveData || !_cardBookSaveData->IsInitialized()) {
        _cardBookSaveData = std::make_shared<CardBookSaveData>();
        _cardBookSaveData->Repair();
    }
    if (!_configSaveData || !_configSaveData->IsInitialized()) {
        _configSaveData = std::make_shared<ConfigSaveData>();
        _configSaveData->Repair();
    }
}
