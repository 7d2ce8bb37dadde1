/*
 * Converts the CardEffectMaster rows into shared effect records and filters them by card.
 * Initialize replaces the stored list, and CardData::Initialize then reads it through GetByCardId,
 * once per card.
 */
#include "game/master/CardEffectData.h"

#include "game/master/MasterDataError.h"

void CardEffectData::Initialize(const CardEffectMaster* master) {
    if (!master) throw MasterDataError("CardEffectData: the CardEffectMaster table is not loaded");
    // Built aside and moved in at the end, so a failure while converting rows keeps the previous
    // list.
    std::vector<Ptr> all;
    all.reserve(master->Rows.size());
    for (const auto& row : master->Rows) all.push_back(CreateFromRow(&row));
    _allEffects = std::move(all);
}

CardEffectData::Ptr CardEffectData::CreateFromRow(const CardEffectMaster::Row* row) {
    // A null row gives a null record rather than an exception; Initialize passes addresses of
    // existing rows, so its list has no nulls.
    if (!row) return nullptr;
    auto data = std::make_shared<CardEffectData>();
    data->Id = row->ID;
    data->CardId = row->CardId;
    data->EffectType = row->EffectType;
    data->Value1 = row->Value1;
    data->Value2 = row->Value2;
    return data;
}

std::vector<CardEffectData::Ptr> CardEffectData::GetByCardId(int cardId) {
    std::vector<Ptr> found;
    // Walks the whole list on each call, so callers do better to keep the result, as CardData does
    // in Effects.
    for (const auto& effect : _allEffects)
        if (effect->CardId == cardId) found.push_back(effect);
    return found;
}
