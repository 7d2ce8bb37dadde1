/*
 * Writes the stage title into the linked text, doing nothing while none is linked.
 */
#include "game/battle/BattleTitleView.h"

void BattleTitleView::SetTitle(const std::string& title) {
    if (Engine::Text* text = _nameText.Get()) text->SetText(title);
}
