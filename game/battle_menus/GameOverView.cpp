/*
 * Sets the banner's wording and switches its whole object on or off.
 */
#include "game/battle_menus/GameOverView.h"

#include "engine/core/GameObject.h"
#include "game/services/UiTextTable.h"

Engine::Text* GameOverView::TextOf(GameOverTextKind kind) const {
    const auto i = static_cast<size_t>(kind);
    // A kind without a text gives null, and Show then still brings up the banner without changing
    // its wording.
    return i < _texts.size() ? _texts[i].Get() : nullptr;
}

void GameOverView::Show(bool defeat) {
    if (Engine::Text* text = TextOf(GameOverTextKind::GameOver))
        text->SetText(UiTextTable::GetText(defeat ? UiTextKey::Defeat : UiTextKey::GameOver));
    GetGameObject()->SetActive(true);
}

void GameOverView::Hide() {
    GetGameObject()->SetActive(false);
}

void GameOverView::Start() {
    // The banner begins hidden, whatever the scene has set.
    Hide();
}
