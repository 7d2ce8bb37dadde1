#pragma once

// The stress battle of the benchmarks, shared by battle_bench (headless) and screen-tour --stress (in a window).

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/json/Json.h"

namespace StressBattle {

inline Engine::Json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    Engine::Json doc;
    Engine::ParseJson(text.str(), doc);
    return doc;
}

inline void WriteJson(const std::filesystem::path& path, const Engine::Json& doc) {
    std::ofstream(path) << Engine::DumpJson(doc, 1);
}

// The shipped data (in `shipped`) copied to `assets` with wave `wave` of area 1 stage 1 made a stress battle of
// `enemies`:
// ground, sky and standing enemies in equal parts, the standing ones calling more in; enemies of their shipped hit
// points that drop 50 coins each; 5 hits an attack; a knight that lasts the measured frames; and a card lane that
// runs E / 25 times as fast as a card every 0.2 s would, so that the cards fire at a rate that grows with the
// enemies (the fight stays a fight: at every E a small part of the wave falls over the measured frames).
inline void MakeData(const std::filesystem::path& shipped, const std::filesystem::path& assets, int enemies,
                     int wave = 1) {
    std::filesystem::create_directories(assets.parent_path());
    std::filesystem::copy(shipped, assets, std::filesystem::copy_options::recursive);
    const std::filesystem::path master = assets / "master";
    Engine::Json stages = ReadJson(master / "BattleStageMaster.json");
    const int each = enemies / 4;
    const std::string foesOfWave = "102:" + std::to_string(each) + ",104:" + std::to_string(each) +
                                   ",105:" + std::to_string(each) + ",106:" + std::to_string(enemies - 3 * each);
    for (Engine::Json& row : stages["Rows"])
        if (row["AreaId"] == 1 && row["StageId"] == 1 && row["WaveNo"] == wave) row["Enemies"] = foesOfWave;
    WriteJson(master / "BattleStageMaster.json", stages);
    Engine::Json foes = ReadJson(master / "EnemyMaster.json");
    for (Engine::Json& row : foes["Rows"]) {
        row["Hp"] = row["Hp"].get<int>() * 2;
        row["DropMoney"] = 50;
    }
    WriteJson(master / "EnemyMaster.json", foes);
    Engine::Json deck = ReadJson(master / "BattleDeckMaster.json");
    const double faster = 25.0 / static_cast<double>(enemies);
    for (Engine::Json& row : deck["Rows"]) {
        row["NextCardInterval"] = 0.2 * faster;
        for (const char* time :
             {"ToLaneTime", "LaneMoveTime", "ToGraveyardTime", "ToDeckNextCardInterval", "ToDeckTime"})
            row[time] = row[time].get<double>() * faster;
    }
    WriteJson(master / "BattleDeckMaster.json", deck);
    Engine::Json cards = ReadJson(master / "CardMaster.json");
    for (Engine::Json& row : cards["Rows"]) row["MaxHitCount"] = 5;
    WriteJson(master / "CardMaster.json", cards);
    Engine::Json player = ReadJson(master / "PlayerMaster.json");
    for (Engine::Json& row : player["Rows"]) row["Hp"] = 100000000;
    WriteJson(master / "PlayerMaster.json", player);
}

}  // namespace StressBattle
