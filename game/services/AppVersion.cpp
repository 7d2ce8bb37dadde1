/*
 * Turns dotted text into three integers and one combined code. The constructor splits the text,
 * parses the first three parts and packs them; the other methods only print or compare the numbers
 * it stored.
 */
#include "game/services/AppVersion.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "game/services/StringParseUtility.h"

namespace {

int ParsePart(std::string_view text) {
    if (std::optional<int> value = StringParseUtility::TryParseInt(text)) return *value;
    throw std::invalid_argument("AppVersion: '" + std::string(text) + "' is not an integer");
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Runs one step past the end so that the last part is pushed too: "1.2." gives three parts,
    // the third one empty.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace

AppVersion::AppVersion(std::string_view text) {
    if (text.empty()) return;
    const std::vector<std::string_view> parts = Split(text, '.');
    if (parts.size() < 3) return;
    _versionText = std::string(text);
    _major = ParsePart(parts[0]);
    _minor = ParsePart(parts[1]);
    _patch = ParsePart(parts[2]);
    // Two digits per part keep the codes in version order while minor and patch stay within 0 to
    // 99: 1.10.0 gives 11000, above the 10909 of 1.9.9.
    const std::string code = fmt::format("{}{:02}{:02}", _major, _minor, _patch);
    const std::optional<int> value = StringParseUtility::TryParseInt(code);
    if (!value) throw std::out_of_range("AppVersion: the code " + code + " is not a 32-bit integer");
    _versionCode = *value;
}

std::string AppVersion::ToString() const {
    return fmt::format("{}.{}.{}", _major, _minor, _patch);
}

bool AppVersion::Matches(int major, int minor, int patch) const {
    return _major == major && _minor == minor && _patch == patch;
}

bool AppVersion::Matches(int major, int minor) const {
    return _major == major && _minor == minor;
}
