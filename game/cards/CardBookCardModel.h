#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "game/cards/CardBookCardFace.h"

// One cell of the card book's grid: the card it shows (-1: none), which face, and the enhancement's requests.
class CardBookCardModel : public Engine::IDisposable {
public:
    explicit CardBookCardModel(int index) : SlotIndex(index) {}
    CardBookCardModel(const CardBookCardModel&) = delete;
    CardBookCardModel& operator=(const CardBookCardModel&) = delete;

    Engine::ReactiveProperty<CardBookCardFace> Face{CardBookCardFace::Hide};
    Engine::ReactiveProperty<int> SlotIndex;
    Engine::ReactiveProperty<int> CardId{-1};
    Engine::Subject<int> ExpGained;
    Engine::Subject<Engine::Unit> RankUpRequested;

    // The id already shown is announced again, so the cell re-reads the card's ownership and rank.
    void SetCardId(int cardId) {
        if (CardId.Value() == cardId)
            CardId.SetValueAndForceNotify(cardId);
        else
            CardId.SetValue(cardId);
    }
    int GetCardId() const { return CardId.Value(); }
    void AddExp(int amount) { ExpGained.OnNext(amount); }
    void RequestRankUp() { RankUpRequested.OnNext({}); }
    bool IsDisposed() const { return _disposed; }
    void Dispose() override {
        _disposed = true;
        Face.Dispose();
        SlotIndex.Dispose();
        CardId.Dispose();
        ExpGained.Dispose();
        RankUpRequested.Dispose();
    }

private:
    bool _disposed = false;
};
