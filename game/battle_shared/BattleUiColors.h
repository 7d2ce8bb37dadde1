#pragma once

#include "engine/core/Color.h"
#include "game/services/UiColors.h"

// The battle screen's colours, shared by the screen and the popups over it: the shared widgets' palette and the
// battle's own.
namespace BattleUiColors {
using namespace UiColors;
inline constexpr Engine::Color kDanger = Engine::Color::FromHex(0xE5484D);
inline constexpr Engine::Color kHeal = Engine::Color::FromHex(0x46C46E);
// The danger red deepened for a badge that carries light text ("!", "BOSS").
inline constexpr Engine::Color kNotice = Engine::Color::FromHex(0xC8353B);
}  // namespace BattleUiColors
