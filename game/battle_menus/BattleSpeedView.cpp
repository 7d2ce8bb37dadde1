/*
 * Writes the speed to the label and passes taps on; a missing label or button is skipped.
 */
#include "game/battle_menus/BattleSpeedView.h"

#include <fmt/format.h>

#include "engine/reactive/AddTo.h"

void BattleSpeedView::SetSpeed(float speed) {
    if (Engine::Text* text = _speedText.Get()) text->SetText(fmt::format(kSpeedFormat, speed));
}

void BattleSpeedView::Awake() {
    Engine::Button* button = _button.Get();
    if (!button) return;
    // The action is looked up at each tap, so Setup may run before or after Awake.
    Engine::AddTo(button->OnClickAsObservable().Subscribe([this](const auto&) {
        if (_onClick) _onClick();
    }),
                  this);
}
