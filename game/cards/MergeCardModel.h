#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "game/cards/CardEntryComparer.h"
#include "game/cards/MergeCardState.h"
#include "game/master/CardData.h"

// One card of the merge list. The list reads the card fields to decide partners and marks; the card's presenter
// turns the card into the merged one with SetCard.
class MergeCardModel : public Engine::IDisposable {
public:
    MergeCardModel(int cardId, int level, int nextLevelCardId, int index, bool sameLevelMergeable, bool isRare)
        : CardId(cardId),
          Level(level),
          NextLevelCardId(nextLevelCardId),
          IsSameLevelMergeable(sameLevelMergeable),
          IsRare(isRare),
          Index(index) {}
    MergeCardModel(const MergeCardModel&) = delete;
    MergeCardModel& operator=(const MergeCardModel&) = delete;

    // Whether a card merges with any card of its level.
    static bool HasSameLevelMergeEffect(const CardData& card);

    int CardId;
    int Level;
    // 0 or less for the last card of its chain.
    int NextLevelCardId;
    bool IsSameLevelMergeable;
    bool IsRare;
    Engine::ReactiveProperty<int> Index;
    Engine::ReactiveProperty<MergeCardState> State{MergeCardState::Idling};
    Engine::ReactiveProperty<bool> IsMergeable{false};
    Engine::ReactiveProperty<bool> IsDetailButtonVisible{false};
    // The new card id after each SetCard.
    Engine::Subject<int> CardChanged;

    // Each of the three drag states clears the mergeable mark.
    void SetMergeSrc();
    void SetMergeDst();
    void SetMergeDisable();
    void SetMergeable(bool mergeable) { IsMergeable.SetValue(mergeable); }
    void SetCard(int cardId, int level, int nextLevelCardId, bool sameLevelMergeable, bool rare);
    void SetDetailButtonVisible(bool visible) { IsDetailButtonVisible.SetValueAndForceNotify(visible); }
    void SetSiblingIndex(int index) { Index.SetValueAndForceNotify(index); }
    CardEntry Entry() const { return {Level, CardId, IsRare}; }
    bool IsDisposed() const { return _disposed; }
    void Dispose() override;

private:
    bool _disposed = false;
};
