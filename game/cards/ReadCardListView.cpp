/*
 * Gives the deck window its title and close texts and, on hiding, deactivates it before destroying
 * the cards under the card root.
 */
#include "game/cards/ReadCardListView.h"

#include "engine/core/Object.h"
#include "game/services/UiTextTable.h"

ReadCardListView::ReadCardListView() : CardListWindowView(UiTextKey::CardList, UiTextKey::Close) {}

void ReadCardListView::HideAndCardDestroy() {
    GetGameObject()->SetActive(false);
    Engine::Transform* root = CardRoot();
    if (!root) return;
    for (int i = 0; i < root->ChildCount(); ++i) Engine::Object::Destroy(root->GetChild(i)->GetGameObject());
}
