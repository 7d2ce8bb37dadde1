/*
 * Fills the settings from JSON text and turns the two comma-separated id fields into integer lists
 * on request, through one shared parser.
 */
#include "game/app/MovieCaptureSettings.h"

#include <stdexcept>

#include "game/services/StringParseUtility.h"

Engine::JsonStatus MovieCaptureSettings::LoadFromJson(std::string_view text) {
    return Engine::FromJsonText(text, *this);
}

std::optional<std::vector<int>> MovieCaptureSettings::GetInitialCards() const {
    return ParseList(_initialCards);
}

std::optional<std::vector<int>> MovieCaptureSettings::GetFixEnemyIds() const {
    return ParseList(_fixEnemyIds);
}

std::optional<std::vector<int>> MovieCaptureSettings::ParseList(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    std::vector<int> ids;
    std::string_view rest = *text;
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view piece = rest.substr(0, comma);
        const std::optional<int> id = StringParseUtility::TryParseInt(piece);
        if (!id) throw std::invalid_argument("MovieCaptureSettings: '" + std::string(piece) + "' is not an integer");
        ids.push_back(*id);
        // Without a comma, substr above took the whole rest, so this was the last piece: "3,12"
        // gives 3, then 12, and ends here, while "3," still has an empty piece to parse, which
        // throws.
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return ids;
}
