/*
 * Turns taps and popup commands into changes of one card's observable values. A selection goes out
 * twice: as State, which the presenter binds, and as a StateChanged event that carries the card id
 * with it.
 */
#include "game/cards/SelectCardModel.h"

SelectCardModel::SelectCardModel(int cardId, int index, int level, int nextLevelCardId, bool isRare)
    : Level(level), NextLevelCardId(nextLevelCardId), IsRare(isRare), Index(index), CardId(cardId) {}

void SelectCardModel::Select() {
    State.SetValue(SelectCardState::Selected);
    StateChanged.OnNext({State.Value(), CardId.Value()});
}

void SelectCardModel::Unselect() {
    State.SetValue(SelectCardState::Unselected);
    StateChanged.OnNext({State.Value(), CardId.Value()});
}

void SelectCardModel::ToggleSelection() {
    if (IsSelected())
        Unselect();
    else
        Select();
    Clicked.OnNext(Index.Value());
}

// Level, IsRare and the selection stay as they were.
void SelectCardModel::SetCard(int cardId, int nextLevelCardId) {
    CardId.SetValue(cardId);
    NextLevelCardId = nextLevelCardId;
}

void SelectCardModel::ShowSellingPriceIfUnselected() {
    if (State.Value() != SelectCardState::Unselected) return;
    IsEnabled.SetValue(false);
    IsSellingPriceVisible.SetValue(true);
}

// There is no state check here: a card whose price was never shown just gets its starting values
// again.
void SelectCardModel::HideSellingPrice() {
    IsEnabled.SetValue(true);
    IsSellingPriceVisible.SetValue(false);
}

void SelectCardModel::Dispose() {
    if (_disposed) return;
    _disposed = true;
    Index.Dispose();
    CardId.Dispose();
    State.Dispose();
    IsEnabled.Dispose();
    IsSellingPriceVisible.Dispose();
    IsKeepVisible.Dispose();
    IsDetailButtonVisible.Dispose();
    IsLocked.Dispose();
    IsUnlockButtonVisible.Dispose();
    Clicked.Dispose();
    StateChanged.Dispose();
}
