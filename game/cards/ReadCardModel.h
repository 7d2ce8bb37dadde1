/*
 * Holds one deck card's fixed id, level and rarity beside two observable values, its place among
 * its siblings and its detail switch, which a presenter follows.
 */
#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "game/cards/CardEntryComparer.h"

// One card of the deck list.
class ReadCardModel : public Engine::IDisposable {
public:
    ReadCardModel(int cardId, int level, int index, bool isRare)
        : CardId(cardId), Level(level), IsRare(isRare), Index(index) {}
    ReadCardModel(const ReadCardModel&) = delete;
    ReadCardModel& operator=(const ReadCardModel&) = delete;

    const int CardId;
    const int Level;
    const bool IsRare;
    Engine::ReactiveProperty<int> Index;
    Engine::ReactiveProperty<bool> IsDetailButtonVisible{false};

    // Level comes before the id here, the reverse of the constructor's order; both are ints, so a
    // swap would compile unnoticed.
    CardEntry Entry() const { return {Level, CardId, IsRare}; }
    // Tells the view again even when the index stays, so it re-places itself.
    void SetSiblingIndex(int index) { Index.SetValueAndForceNotify(index); }
    bool IsDisposed() const { return _disposed; }
    void Dispose() override {
        _disposed = true;
        Index.Dispose();
        IsDetailButtonVisible.Dispose();
    }

private:
    bool _disposed = false;
};
