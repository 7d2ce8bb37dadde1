/*
 * Releases the book's two reactive properties and two subjects together.
 */
#include "game/cards/CardBookModel.h"

void CardBookModel::Dispose() {
    Visibility.Dispose();
    Notice.Dispose();
    CardOwned.Dispose();
    CardsOwned.Dispose();
}
