#pragma once

#include "engine/core/Color.h"

// The colours the shared widgets (buttons, popups, the loading screen) are drawn in.
namespace UiColors {
inline constexpr Engine::Color kNight = Engine::Color::FromHex(0x1B2240);
inline constexpr Engine::Color kPanel = Engine::Color::FromHex(0x2B3563);
inline constexpr Engine::Color kPanelLight = Engine::Color::FromHex(0x3D4A85);
inline constexpr Engine::Color kText = Engine::Color::FromHex(0xF4F1E8);
inline constexpr Engine::Color kMuted = Engine::Color::FromHex(0xA9B1D6);
inline constexpr Engine::Color kGold = Engine::Color::FromHex(0xF5C542);
}  // namespace UiColors
