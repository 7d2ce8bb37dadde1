/*
 * Gives the base window its two text keys and hides it by deactivating its object.
 */
#include "game/cards/MergeCardListView.h"

#include "game/services/UiTextTable.h"

MergeCardListView::MergeCardListView() : CardListWindowView(UiTextKey::Merge, UiTextKey::OK) {}

void MergeCardListView::Hide() {
    GetGameObject()->SetActive(false);
}
