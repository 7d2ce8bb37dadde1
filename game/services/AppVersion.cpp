#include "game/services/AppVersion.h"

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

namespace {

// Decimal, with blanks around it and a sign allowed.
int ParseInt(std::string_view text) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error == std::errc::invalid_argument || end != text.data() + text.size())
        throw std::invalid_argument("AppVersion: '" + std::string(text) + "' is not an integer");
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range("AppVersion: '" + std::string(text) + "' is out of range");
    return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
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
    _major = ParseInt(parts[0]);
    _minor = ParseInt(parts[1]);
    _patch = ParseInt(parts[2]);
    _versionCode = ParseInt(fmt::format("{}{:02}{:02}", _major, _minor, _patch));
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
