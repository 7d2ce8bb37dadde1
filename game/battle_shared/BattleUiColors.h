#pragma once

#include "engine/core/Color.h"

// The battle screen's colours, shared by the screen and the popups over it.
namespace BattleUiColors {
inline constexpr Engine::Color kNight = Engine::Color::FromHex(0x1B2240);
inline constexpr Engine::Color kPanel = Engine::Color::FromHex(0x2B3563);
inline constexpr Engine::Color kPanelLight = Engine::Color::FromHex(0x3D4A85);
inline constexpr Engine::Color kText = Engine::Color::FromHex(0xF4F1E8);
inline constexpr Engine::Color kMuted = Engine::Color::FromHex(0xA9B1D6);
inline constexpr Engine::Color kGold = Engine::Color::FromHex(0xF5C542);
inline constexpr Engine::Color kDanger = Engine::Color::FromHex(0xE5484D);
inline constexpr Engine::Color kHeal = Engine::Color::FromHex(0x46C46E);
// The danger red deepened for a badge that carries light text ("!", "BOSS").
inline constexpr Engine::Color kNotice = Engine::Color::FromHex(0xC8353B);
}  // namespace BattleUiColors
