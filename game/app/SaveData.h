#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/app/BattleSaveData.h"
#include "game/app/CardBookSaveData.h"
#include "game/app/CommonSaveData.h"
#include "game/app/ConfigSaveData.h"
#include "game/app/PlayerSaveData.h"
#include "game/app/RecordSaveData.h"

class MasterManager;

// The player's whole progress: one JSON document under the prefs key "SaveData". A constructed document holds no
// records; the repair after every read creates the missing ones.
class SaveData {
public:
    static constexpr const char* SaveDataKey = "SaveData";

    const std::shared_ptr<CommonSaveData>& Common() const { return _commonSaveData; }
    const std::shared_ptr<BattleSaveData>& Battle() const { return _battleSaveData; }
    const std::shared_ptr<PlayerSaveData>& Player() const { return _playerSaveData; }
    const std::shared_ptr<RecordSaveData>& Record() const { return _recordSaveData; }
    const std::shared_ptr<CardBookSaveData>& CardBook() const { return _cardBookSaveData; }
    const std::shared_ptr<ConfigSaveData>& Config() const { return _configSaveData; }

    // Reads a stored text member by member and repairs it: a member that cannot be read keeps its constructed
    // value, and its path and the reason are logged and added to `problems`. Throws SaveDataFormatError only when
    // the text is not a JSON object at all.
    static std::shared_ptr<SaveData> FromText(const std::string& text, const MasterManager& masters,
                                              std::vector<std::string>* problems = nullptr);
    // The document's text. Members and records that this version does not know (a newer version wrote them) are
    // written back as they were read.
    std::string ToText() const;

    // The repair after a read: every record present repairs itself, then the missing ones are created.
    void AfterLoad(const MasterManager& masters);

    static auto JsonMembers() {
        using S = SaveData;
        using Engine::JsonMember;
        return std::tuple{
            JsonMember("_commonSaveData", &S::_commonSaveData),     JsonMember("_battleSaveData", &S::_battleSaveData),
            JsonMember("_playerSaveData", &S::_playerSaveData),     JsonMember("_recordSaveData", &S::_recordSaveData),
            JsonMember("_cardBookSaveData", &S::_cardBookSaveData), JsonMember("_configSaveData", &S::_configSaveData)};
    }

private:
    std::shared_ptr<CommonSaveData> _commonSaveData;
    std::shared_ptr<BattleSaveData> _battleSaveData;
    std::shared_ptr<PlayerSaveData> _playerSaveData;
    std::shared_ptr<RecordSaveData> _recordSaveData;
    std::shared_ptr<CardBookSaveData> _cardBookSaveData;
    std::shared_ptr<ConfigSaveData> _configSaveData;
    // The text's object as it was read, for the members this version does not know.
    Engine::Json _stored;
};

// A stored text that is not a save document.
class SaveDataFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
