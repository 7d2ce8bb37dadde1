/*
 * Recolours and fills one rank line: a single flag picks the colours of the text and icons
 * together, and references that resolve to null are skipped.
 */
#include "game/cards/CardRankExplanationView.h"

void CardRankExplanationView::SetRankEnable(bool enabled) {
    if (Engine::Text* text = _text.Get()) text->SetColor(enabled ? EnabledTextColor : DisabledTextColor);
    for (const Engine::Ref<Engine::Image>& icon : _rankIcons)
        if (Engine::Image* image = icon.Get()) image->SetColor(enabled ? EnabledIconColor : DisabledIconColor);
}

void CardRankExplanationView::SetText(const std::string& text) {
    if (Engine::Text* label = _text.Get()) label->SetText(text);
}
