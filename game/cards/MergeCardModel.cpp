/*
 * Changes one merge card's state and card fields and notifies subscribers. The drag setters
 * publish the state before they clear the mark.
 */
#include "game/cards/MergeCardModel.h"

#include <algorithm>

bool MergeCardModel::HasSameLevelMergeEffect(const CardData& card) {
    return std::any_of(card.Effects.begin(), card.Effects.end(), [](const CardEffectData::Ptr& effect) {
        // An entry in the effect list may be null, so the pointer is tested first.
        return effect && effect->EffectType == CardEffectKind::SameLevelMergeable;
    });
}

void MergeCardModel::SetMergeSrc() {
    State.SetValue(MergeCardState::MergeSrc);
    IsMergeable.SetValue(false);
}

void MergeCardModel::SetMergeDst() {
    State.SetValue(MergeCardState::MergeDst);
    IsMergeable.SetValue(false);
}

void MergeCardModel::SetMergeDisable() {
    State.SetValue(MergeCardState::MergeDisable);
    IsMergeable.SetValue(false);
}

void MergeCardModel::SetCard(int cardId, int level, int nextLevelCardId, bool sameLevelMergeable, bool rare) {
    CardId = cardId;
    Level = level;
    NextLevelCardId = nextLevelCardId;
    IsSameLevelMergeable = sameLevelMergeable;
    IsRare = rare;
    // Sent after all fields are written, so a subscriber reads the new card and not a mix of two.
    CardChanged.OnNext(cardId);
}

void MergeCardModel::Dispose() {
    if (_disposed) return;
    State.Dispose();
    Index.Dispose();
    IsMergeable.Dispose();
    IsDetailButtonVisible.Dispose();
    CardChanged.Dispose();
    // Set last, so IsDisposed stays false until every property has been disposed.
    _disposed = true;
}
