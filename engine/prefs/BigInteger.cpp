/*
 * Turns numbers into one canonical decimal text each, so that equal values have equal text and the
 * defaulted comparison holds.
 */
#include "engine/prefs/BigInteger.h"

namespace Engine {

BigInteger::BigInteger(int64_t value) : _text(std::to_string(value)) {}

std::optional<BigInteger> BigInteger::Parse(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    size_t first = text.find_first_not_of('0');
    BigInteger result;
    if (first == std::string_view::npos) return result;  // zero, whatever its sign
    // A nonzero digit exists here: "-0012" loses its sign, gives first = 2 and ends as "-12"; a
    // plus sign is dropped.
    result._text = negative ? "-" : "";
    result._text.append(text.substr(first));
    return result;
}

}  // namespace Engine
