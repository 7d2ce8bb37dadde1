/*
 * Converts the stored text on each read; a number must take up the whole text, or the result is
 * zero.
 */
#include "engine/sdk/RemoteConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Engine::Sdk {

bool RemoteConfigValue::BooleanValue() const {
    std::string t = _text;
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return t == "1" || t == "true" || t == "t" || t == "yes" || t == "y" || t == "on";
}

std::int64_t RemoteConfigValue::LongValue() const {
    std::int64_t v = 0;
    const char* begin = _text.data();
    const char* end = begin + _text.size();
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, v);
    // Trailing characters ("12abc"), an empty text and a number beyond 64 bits all give 0.
    if (ec != std::errc() || ptr != end || begin == end) return 0;
    return v;
}

double RemoteConfigValue::DoubleValue() const {
    // strtod would skip leading white space, so " 1.5" is turned away here first.
    if (_text.empty() || std::isspace(static_cast<unsigned char>(_text.front()))) return 0.0;
    char* end = nullptr;
    const double v = std::strtod(_text.c_str(), &end);
    // Overflow such as "1e999", and the words "inf" and "nan", which strtod accepts, give 0.
    if (end != _text.c_str() + _text.size() || !std::isfinite(v)) return 0.0;
    return v;
}

}  // namespace Engine::Sdk
