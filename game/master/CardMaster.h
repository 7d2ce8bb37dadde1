/*
 * Describes one card as authored and pairs its JSON keys with the row's members.
 * CardData::Initialize copies these rows into the catalogue, where the rules on ids, levels and
 * merge links are applied; the row itself checks nothing.
 */
#pragma once

#include <string>
#include <tuple>

#include "game/master/CardDefs.h"
#include "game/master/CardPalette.h"
#include "game/master/MasterTable.h"
#include "game/services/SoundId.h"

// CardMCMaster uses this row type too, so a column changed here changes the layout of both tables.
struct CardMasterRow {
    // Must be unique: CardData::Initialize throws MasterDataError on a repeated id. Effect rows
    // refer to it through their CardId.
    int ID = 0;
    // Decides which category list of the catalogue the card joins; 0 to 4 have one.
    CardCategory Category{};
    bool IsRare = false;
    std::string AssetLabel;
    // A value of 1 makes the card the start of a merge chain. Later cards of a chain are found
    // through LevelUpCardID, not by this number.
    int Level = 0;
    std::string AttackAssetLabel;
    CardPowerBasis PowerCalcType{};
    int Power = 0;
    int ContentAngle = 0;
    CardActionKind AttackType{};
    // The base hit count; CardData::GetHitCount adds the unlocked HitPlus bonuses to it.
    int MaxHitCount = 0;
    ProjectilePath MoveType{};
    float RotateSpeed = 0.0f;
    // Must not lead back to a card already in the chain, which makes the catalogue build throw. An
    // id that does not exist is logged and ends the chain there. CardData spells its copy
    // LevelUpCardId.
    int LevelUpCardID = 0;
    int SellingPrice = 0;
    SoundId ActivateSoundId{};
    SoundId HitSoundId{};
    std::string UnitLabel;
    std::string PowerPlusLabel;
    std::string NameLabel;
    std::string ExplanationLabel;
    std::string FlavorLabel;

    static auto JsonMembers() {
        using R = CardMasterRow;
        // Covers all 22 members. A new column needs a field, an entry here and a copy in BuildCard
        // before users of CardData can see it.
        return std::tuple{Engine::JsonMember("ID", &R::ID),
                          Engine::JsonMember("Category", &R::Category),
                          Engine::JsonMember("IsRare", &R::IsRare),
                          Engine::JsonMember("AssetLabel", &R::AssetLabel),
                          Engine::JsonMember("Level", &R::Level),
                          Engine::JsonMember("AttackAssetLabel", &R::AttackAssetLabel),
                          Engine::JsonMember("PowerCalcType", &R::PowerCalcType),
                          Engine::JsonMember("Power", &R::Power),
                          Engine::JsonMember("ContentAngle", &R::ContentAngle),
                          Engine::JsonMember("AttackType", &R::AttackType),
                          Engine::JsonMember("MaxHitCount", &R::MaxHitCount),
                          Engine::JsonMember("MoveType", &R::MoveType),
                          Engine::JsonMember("RotateSpeed", &R::RotateSpeed),
                          Engine::JsonMember("LevelUpCardID", &R::LevelUpCardID),
                          Engine::JsonMember("SellingPrice", &R::SellingPrice),
                          Engine::JsonMember("ActivateSoundId", &R::ActivateSoundId),
                          Engine::JsonMember("HitSoundId", &R::HitSoundId),
                          Engine::JsonMember("UnitLabel", &R::UnitLabel),
                          Engine::JsonMember("PowerPlusLabel", &R::PowerPlusLabel),
                          Engine::JsonMember("NameLabel", &R::NameLabel),
                          Engine::JsonMember("ExplanationLabel", &R::ExplanationLabel),
                          Engine::JsonMember("FlavorLabel", &R::FlavorLabel)};
    }
};

// Every card. LevelUpCardID names the card that merging two of this one gives; 0 or less ends the chain.
class CardMaster : public MasterTable<CardMaster, CardMasterRow> {
public:
    static constexpr std::string_view TableName = "CardMaster";
};
