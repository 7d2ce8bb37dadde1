#pragma once

#include "engine/core/Vector3.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "game/cards/CardPowerRule.h"

// The state of one card face: the card shown, its card book rank and experience, its power numbers and the
// marks to show. A screen controls its face only through this model.
class CardViewModel : public Engine::IDisposable {
public:
    // Ranks that can still rise; the highest rank is one above.
    static constexpr int kLastRankBelowTop = 3;

    CardViewModel(int cardId, int index) : Index(index), CardId(cardId) {}
    CardViewModel(const CardViewModel&) = delete;
    CardViewModel& operator=(const CardViewModel&) = delete;

    int GetCardId() const { return CardId.Value(); }
    // The id already shown runs the face's whole refresh again.
    void SetCardId(int cardId);
    void SetRank(int rank) { Rank.SetValue(rank); }
    void SetExperience(int value);
    void AddExperience(int amount);
    // Rank + 1 on RankUpRequested when the rank can rise and the experience reaches the next rank's.
    void RequestRankUpIfReady();
    void SetBasePower(int value);
    void SetPowerBonus(int value);
    void SetAdditivePower(int value) { AdditivePower.SetValue(value); }
    void SetFocus(bool on) { Focused.SetValue(on); }
    bool IsFocused() const { return Focused.Value(); }
    void SetLock(bool on) { Locked.SetValue(on); }
    bool IsLocked() const { return Locked.Value(); }
    void SetKeepVisible(bool on) { KeepVisible.SetValue(on); }
    void SetSellingPriceVisible(bool on) { SellingPriceVisible.SetValue(on); }
    // Announced again when unchanged.
    void SetDetailButtonVisible(bool on) { DetailButtonVisible.SetValueAndForceNotify(on); }
    void SetRareEffectVisible(bool on) { RareEffectVisible.SetValue(on); }
    void RequestDestroy() { DestroyRequested.OnNext({}); }

    void Dispose() override;

    int Index;
    int Experience = 0;
    // The scale the face gave its card body to fit (particles are sized by its x).
    Engine::Vector3 RootScale{1.0f, 1.0f, 1.0f};

    Engine::ReactiveProperty<int> CardId;
    Engine::ReactiveProperty<int> Rank{0};
    // The next rank's experience, or -1 when there is no next rank.
    Engine::ReactiveProperty<int> ExpToNextRank{0};
    Engine::ReactiveProperty<int> BasePower{0};
    Engine::ReactiveProperty<int> PowerBonus{0};
    Engine::ReactiveProperty<int> Power{0};
    // A bonus from outside (the weapon buff); a positive value turns the power red but never changes the number.
    Engine::ReactiveProperty<int> AdditivePower{0};
    Engine::ReactiveProperty<int> HitCount{0};
    Engine::ReactiveProperty<bool> Focused{false};
    Engine::ReactiveProperty<bool> SellingPriceVisible{false};
    Engine::ReactiveProperty<bool> KeepVisible{false};
    Engine::ReactiveProperty<bool> DetailButtonVisible{false};
    Engine::ReactiveProperty<bool> RareEffectVisible{true};
    Engine::ReactiveProperty<bool> Locked{false};
    Engine::Subject<Engine::Unit> DestroyRequested;
    Engine::Subject<int> ExperienceChanged;
    Engine::Subject<int> ExperienceSet;
    Engine::Subject<int> RankUpRequested;

private:
    void RefreshPower() { Power.SetValue(CardPowerRule::ShownPower(BasePower.Value(), PowerBonus.Value())); }
};
