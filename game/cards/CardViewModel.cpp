/*
 * Holds the changes to a card face's state that do more than store one value. They write the
 * model's properties and subjects, which the presenter listens to; a change to either part of the
 * power also recomputes the shown power.
 */
#include "game/cards/CardViewModel.h"

#include "game/app/SaveArithmetic.h"

void CardViewModel::SetCardId(int cardId) {
    if (CardId.Value() == cardId)
        CardId.SetValueAndForceNotify(cardId);
    else
        CardId.SetValue(cardId);
}

void CardViewModel::SetExperience(int value) {
    Experience = value;
    // Sent on ExperienceSet rather than ExperienceChanged, whose listener in the presenter writes
    // to the card book, so showing a saved value does not store it again.
    ExperienceSet.OnNext(Experience);
}

void CardViewModel::AddExperience(int amount) {
    // A saved experience at the top of the range stays there rather than wrapping.
    Experience = SaveArithmetic::Add(Experience, amount);
    ExperienceChanged.OnNext(Experience);
}

void CardViewModel::RequestRankUpIfReady() {
    const int rank = Rank.Value();
    // At rank 3 with 120 experience of 100 needed this sends 4. At rank 4 it sends nothing, though
    // an ExpToNextRank of -1 would pass the second test.
    if (rank <= kLastRankBelowTop && Experience >= ExpToNextRank.Value()) RankUpRequested.OnNext(rank + 1);
}

void CardViewModel::SetBasePower(int value) {
    BasePower.SetValue(value);
    RefreshPower();
}

void CardViewModel::SetPowerBonus(int value) {
    PowerBonus.SetValue(value);
    RefreshPower();
}

void CardViewModel::Dispose() {
    CardId.Dispose();
    Rank.Dispose();
    ExpToNextRank.Dispose();
    BasePower.Dispose();
    PowerBonus.Dispose();
    Power.Dispose();
    AdditivePower.Dispose();
    HitCount.Dispose();
    Focused.Dispose();
    SellingPriceVisible.Dispose();
    KeepVisible.Dispose();
    DetailButtonVisible.Dispose();
    RareEffectVisible.Dispose();
    Locked.Dispose();
    DestroyRequested.Dispose();
    ExperienceChanged.Dispose();
    ExperienceSet.Dispose();
    RankUpRequested.Dispose();
}
