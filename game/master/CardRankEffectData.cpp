/*
 * Turns rank effect rows into shared records held in table order, and finds a card's records by
 * scanning the whole list.
 */
#include "game/master/CardRankEffectData.h"

#include "game/master/MasterDataError.h"

void CardRankEffectData::Initialize(const CardRankEffectMaster* master) {
    if (!master) throw MasterDataError("CardRankEffectData: the CardRankEffectMaster table is not loaded");
    std::vector<Ptr> all;
    all.reserve(master->Rows.size());
    for (const auto& row : master->Rows) all.push_back(CreateFromRow(&row));
    // The finished list replaces the old one in a single step; records handed out earlier live on
    // through their shared pointers.
    _allRankEffects = std::move(all);
}

// A null row gives a null record, which Initialize never passes in.
CardRankEffectData::Ptr CardRankEffectData::CreateFromRow(const CardRankEffectMaster::Row* row) {
    if (!row) return nullptr;
    auto data = std::make_shared<CardRankEffectData>();
    data->Id = row->ID;
    data->CardId = row->CardId;
    data->RankEffectType = row->RankEffectType;
    data->Value1 = row->Value1;
    data->Value2 = row->Value2;
    return data;
}

std::vector<CardRankEffectData::Ptr> CardRankEffectData::GetByCardId(int cardId) {
    std::vector<Ptr> found;
    for (const auto& effect : _allRankEffects)
        if (effect->CardId == cardId) found.push_back(effect);
    return found;
}
