#pragma once

#include <utility>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "game/cards/SelectCardState.h"

// One card offered in a picking popup (card pickup, carry-over). The popup drives the card only through this
// model and listens to its two streams; the card's presenter binds the view and the card face to it.
class SelectCardModel : public Engine::IDisposable {
public:
    using StateChange = std::pair<SelectCardState, int>;

    SelectCardModel(int cardId, int index, int level, int nextLevelCardId, bool isRare);
    SelectCardModel(const SelectCardModel&) = delete;
    SelectCardModel& operator=(const SelectCardModel&) = delete;

    // Those of the card first offered: a later SetCard leaves them.
    int Level;
    int NextLevelCardId;
    bool IsRare;
    Engine::ReactiveProperty<int> Index;
    Engine::ReactiveProperty<int> CardId;
    Engine::ReactiveProperty<SelectCardState> State{SelectCardState::Unselected};
    Engine::ReactiveProperty<bool> IsEnabled{true};
    Engine::ReactiveProperty<bool> IsSellingPriceVisible{false};
    Engine::ReactiveProperty<bool> IsKeepVisible{false};
    Engine::ReactiveProperty<bool> IsDetailButtonVisible{false};
    Engine::ReactiveProperty<bool> IsLocked{false};
    Engine::ReactiveProperty<bool> IsUnlockButtonVisible{false};
    // The card's index at each tap.
    Engine::Subject<int> Clicked;
    // After every Select and Unselect, also when the state stays.
    Engine::Subject<StateChange> StateChanged;

    void Select();
    void Unselect();
    // Emits StateChanged first, then Clicked.
    void ToggleSelection();
    bool IsSelected() const { return State.Value() == SelectCardState::Selected; }
    // Ends the card without a StateChanged.
    void RequestSelfDestroy() { State.SetValue(SelectCardState::SelfDestroy); }
    void SetCard(int cardId, int nextLevelCardId);
    int GetCardId() const { return CardId.Value(); }
    void SetLock(bool locked) { IsLocked.SetValue(locked); }
    void SetUnlockButtonVisible(bool visible) { IsUnlockButtonVisible.SetValue(visible); }
    void SetDetailButtonVisible(bool visible) { IsDetailButtonVisible.SetValueAndForceNotify(visible); }
    void SetSiblingIndex(int index) { Index.SetValueAndForceNotify(index); }
    // A selected card keeps its price hidden.
    void ShowSellingPriceIfUnselected();
    void HideSellingPrice();
    bool IsDisposed() const { return _disposed; }
    void Dispose() override;

private:
    bool _disposed = false;
};
