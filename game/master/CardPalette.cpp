/*
 * Turns a 1-based card level into its frame colour through a table built once, on the first call;
 * levels outside the table come back as black.
 */
#include "game/master/CardPalette.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

const std::array<Engine::Color, 10>& CardPalette::LevelColors() {
    static const std::array<Engine::Color, 10> colors{{
        {1.0f, 1.0f, 1.0f, 1.0f},
        {1.0f, 0.654902f, 0.654902f, 1.0f},
        {0.654902f, 0.996078f, 1.0f, 1.0f},
        {1.0f, 0.780392f, 0.654902f, 1.0f},
        {0.654902f, 0.870588f, 1.0f, 1.0f},
        {1.0f, 0.909804f, 0.654902f, 1.0f},
        {0.654902f, 0.721569f, 1.0f, 1.0f},
        {0.654902f, 1.0f, 0.890196f, 1.0f},
        {1.0f, 0.654902f, 0.937255f, 1.0f},
        {0.510534f, 0.449359f, 0.962264f, 1.0f},
    }};
    return colors;
}

Engine::Color CardPalette::GetLevelColor(int level) {
    const auto& colors = LevelColors();
    if (level < 1) {
        Engine::Log::Error(fmt::format("CardPalette: no colour for card level {}", level));
        return Engine::Color::Black();
    }
    // The level is at least 1 here, so the cast cannot wrap. This bound is quiet, unlike the lower
    // one: level 10 reads position 9, level 11 gives black with no log.
    if (static_cast<size_t>(level) > colors.size()) return Engine::Color::Black();
    return colors[static_cast<size_t>(level) - 1];
}
