/*
 * Copies row 0 of the pickup table into a new settings object, turning its comma-separated id
 * texts into id lists, and makes that object the shared instance once every list has parsed. Ids
 * are looked up through CardData, so the card catalogue has to be built first.
 */
#include "game/master/CardPickupSettings.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "game/master/CardData.h"
#include "game/master/MasterDataError.h"
#include "game/services/StringParseUtility.h"

namespace {

// Comma-separated card ids; with `rare` set, only the cards of that rarity. Every piece must be a known card id.
std::vector<int> ParseCardIds(std::string_view field, std::string_view text, std::optional<bool> rare) {
    if (text.empty()) throw MasterDataError(fmt::format("CardPickupSettingsMaster.{} is empty", field));
    std::vector<int> ids;
    size_t start = 0;
    // `<=` lets a trailing comma yield a last, empty piece, which is then rejected: "3," gives "3"
    // and "". After the final piece start is size + 1, which ends the loop.
    for (int position = 1; start <= text.size(); ++position) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        const std::string_view piece = text.substr(start, comma - start);
        start = comma + 1;

        auto id = StringParseUtility::TryParseInt(piece);
        if (!id)
            throw MasterDataError(
                fmt::format("CardPickupSettingsMaster.{}: piece {} (\"{}\") is not a card id", field, position, piece));
        auto card = CardData::GetById(*id);
        if (!card)
            throw MasterDataError(fmt::format("CardPickupSettingsMaster.{}: card {} (piece {}) is not in CardMaster",
                                              field, *id, position));
        // The rarity filter comes after both checks, so a bad id throws even in the pass that
        // would skip it. The filter may leave the list empty; order and duplicates are kept.
        if (!rare || card->IsRare == *rare) ids.push_back(card->Id);
    }
    return ids;
}

}  // namespace

void CardPickupSettings::Initialize(const CardPickupSettingsMaster* master) {
    if (!master) throw MasterDataError("CardPickupSettings: the CardPickupSettingsMaster table is not loaded");
    const auto* row = master->GetRowAt(0);
    if (!row) {
        // An absent row clears the previous instance, whereas a throw leaves it in place.
        _instance.reset();
        return;
    }
    auto settings = std::make_shared<CardPickupSettings>();
    settings->_rareCardInterval = row->RareCardInterval;
    settings->_rareCardAppearPercent = row->RareCardAppearPercent;
    settings->_rareCardAppearPercentMax = row->RareCardAppearPercentMax;
    settings->_rareCardFirstWave = row->RareCardFirstWave;
    settings->_lockCardIntervalMin = row->LockCardIntervalMin;
    settings->_lockCardIntervalMax = row->LockCardIntervalMax;
    settings->_lockTargetCardPercent = row->LockTargetCardPercent;
    settings->_lockRareCardPercent = row->LockRareCardPercent;
    settings->_rewardLevel2UpPercent = row->RewardLevel2UpPercent;
    settings->_rewardLevel2UpRarePercent = row->RewardLevel2UpRarePercent;
    // The same text is parsed once per rarity, so each id lands in exactly one of the two lists.
    settings->_normalCardIds = ParseCardIds("CardIds", row->CardIds, false);
    settings->_rareCardIds = ParseCardIds("CardIds", row->CardIds, true);
    settings->_firstRareCardIds = ParseCardIds("FirstRareCardIds", row->FirstRareCardIds, std::nullopt);
    settings->_lockNormalCardIds = ParseCardIds("LockCardIds", row->LockCardIds, false);
    settings->_lockRareCardIds = ParseCardIds("LockCardIds", row->LockCardIds, true);
    // Assigned last, so a throw above publishes nothing; holders of the old pointer keep the old
    // settings.
    _instance = std::move(settings);
}
