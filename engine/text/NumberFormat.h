#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/json/JsonRecord.h"

namespace Engine {

// How one culture writes numbers. The defaults are English ("en"): 1,234,567.89.
struct NumberFormat {
    std::string GroupSeparator = ",";
    std::string DecimalSeparator = ".";
    std::string NegativeSign = "-";
    int GroupSize = 3;  // digits per group of the integer part; 0 for no grouping

    // 1234567 -> "1,234,567".
    std::string FormatInteger(int64_t value) const;
    // Grouped, with exactly `decimals` (0 to 15) decimals, halves rounded away from zero: 1234.5 (2) -> "1,234.50",
    // 2.5 (0) -> "3". A result that rounds to zero has no sign.
    std::string FormatFixed(double value, int decimals) const;
    // The shortest text that reads back as the same value, ungrouped: 1.5 -> "1.5", 2 -> "2"; exponents from 15 up
    // or below -5 in scientific form ("1E+15", "1E-06"). The float form is the float's own shortest text.
    std::string FormatGeneral(double value) const;
    std::string FormatGeneral(float value) const;

    static auto JsonMembers() {
        return std::tuple{JsonMember("GroupSeparator", &NumberFormat::GroupSeparator),
                          JsonMember("DecimalSeparator", &NumberFormat::DecimalSeparator),
                          JsonMember("NegativeSign", &NumberFormat::NegativeSign),
                          JsonMember("GroupSize", &NumberFormat::GroupSize)};
    }
};

}  // namespace Engine
