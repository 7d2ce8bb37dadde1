#include "game/cards/CardDetailModel.h"

void CardDetailModel::SetCardId(int cardId) {
    if (CardId.Value() == cardId)
        CardId.SetValueAndForceNotify(cardId);
    else
        CardId.SetValue(cardId);
}

void CardDetailModel::Dispose() {
    Visibility.Dispose();
    CardId.Dispose();
}
