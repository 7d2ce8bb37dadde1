/*
 * Writes numbers as text with the separators and sign of a NumberFormat. The formatters work on
 * the digits of the magnitude and put the sign on last, so it takes no part in grouping or
 * rounding. FormatInteger and FormatFixed pass the whole part through Group, while FormatGeneral
 * leaves it ungrouped. NaN and infinities are handled by NonFinite before any digits are taken
 * apart.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace Engine {

namespace {

// Expects bare digits without a sign. The first group takes the remainder: "1234567" with size 3
// has head 1 and gives 1, 234, 567. For "123456" the remainder is 0, so the head becomes a full
// group and no separator leads the text.
std::string Group(std::string_view digits, const NumberFormat& f) {
    if (f.GroupSize <= 0 || digits.size() <= static_cast<size_t>(f.GroupSize)) return std::string(digits);
    std::string out;
    const size_t size = static_cast<size_t>(f.GroupSize);
    size_t head = digits.size() % size;
    if (head == 0) head = size;
    out.append(digits.substr(0, head));
    for (size_t i = head; i < digits.size(); i += size) {
        out += f.GroupSeparator;
        out.append(digits.substr(i, size));
    }
    return out;
}

// True when it has written the whole result to out. Such values have no exponent or decimal point
// for the callers to search for.
bool NonFinite(double value, const NumberFormat& f, std::string& out) {
    if (std::isnan(value)) {
        out = "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out = value < 0 ? f.NegativeSign + "Infinity" : "Infinity";
        return true;
    }
    return false;
}

// Shortest round-trip digits and decimal exponent of a finite value, from to_chars' scientific form "d.ddde+XX".
template <class T>
std::string General(T value, const NumberFormat& f) {
    std::string out;
    if (NonFinite(static_cast<double>(value), f, out)) return out;
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    std::string_view text(buffer, static_cast<size_t>(end - buffer));
    bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    size_t e = text.find('e');
    int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits.push_back(c);
    // Negative zero arrives as "-0e+00"; any other value has a nonzero first digit, so only zero
    // loses its sign here.
    if (digits == "0") negative = false;

    if (exponent >= 15 || exponent < -5) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += f.DecimalSeparator + digits.substr(1);
        std::string magnitude = std::to_string(std::abs(exponent));
        out += exponent < 0 ? "E-" : "E+";
        out += magnitude.size() < 2 ? "0" + magnitude : magnitude;
    } else if (exponent < 0) {
        // 0.00015 has digits "15" and exponent -4, so three zeros go between the separator and the
        // digits.
        out = "0" + f.DecimalSeparator + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        const size_t whole = static_cast<size_t>(exponent) + 1;
        // 1200 has digits "12" and exponent 3: four whole places, so two zeros are added. 12.5 has
        // "125" and exponent 1, so it is split after two digits.
        if (digits.size() <= whole) {
            out = digits + std::string(whole - digits.size(), '0');
        } else {
            out = digits.substr(0, whole) + f.DecimalSeparator + digits.substr(whole);
        }
    }
    return negative ? f.NegativeSign + out : out;
}

}  // namespace

std::string NumberFormat::FormatInteger(int64_t value) const {
    // The magnitude as unsigned: -INT64_MIN does not fit in int64.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string grouped = Group(std::to_string(magnitude), *this);
    return value < 0 ? NegativeSign + grouped : grouped;
}

std::string NumberFormat::FormatFixed(double value, int decimals) const {
    std::string out;
    if (NonFinite(value, *this, out)) return out;
    decimals = std::clamp(decimals, 0, 15);
    // Halves go away from zero, which printf does not do: print more digits and round by hand. A double that is not
    // exactly a half at digit `decimals` + 1 differs from one by at least 2^-54 * 10^(-2 * decimals), so with
    // 2 * decimals + 18 digits the first rounding can never move a value across a half.
    const int digitsPrinted = 2 * decimals + 18;
    // The longest text has 309 whole digits, the point and 48 decimals, 358 characters in all, so
    // it fits.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", digitsPrinted, std::fabs(value));
    std::string exact(buffer);
    const size_t point = exact.find('.');
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, static_cast<size_t>(decimals));
    // The first digit dropped decides. 2.675 with 2 decimals is stored as 2.67499..., so that
    // digit is 4 and the result is 2.67.
    if (exact[point + 1 + static_cast<size_t>(decimals)] >= '5') {
        // Carries through trailing nines: 99.5 with 0 decimals goes from "99" to "00" and then
        // gains a leading 1, giving "100".
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    // Counted after the rounding, because a carry may have added a whole digit.
    const size_t whole = digits.size() - static_cast<size_t>(decimals);
    out = Group(std::string_view(digits).substr(0, whole), *this);
    if (decimals > 0) out += DecimalSeparator + digits.substr(whole);
    // Tests the rounded digits, not the value: -0.004 with 2 decimals gives "0.00".
    bool zero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    return value < 0 && !zero ? NegativeSign + out : out;
}

std::string NumberFormat::FormatGeneral(double value) const {
    return General(value, *this);
}
// Stays a float down to to_chars: 0.1f gives "0.1", while widened to double it would give
// "0.10000000149011612".
std::string NumberFormat::FormatGeneral(float value) const {
    return General(value, *this);
}

}  // namespace Engine
