/*
 * Ends both reactive properties together when the model is disposed.
 */
#include "game/cards/CardDetailModel.h"

void CardDetailModel::Dispose() {
    Visibility.Dispose();
    CardId.Dispose();
}
