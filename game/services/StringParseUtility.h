#pragma once

#include <optional>
#include <string_view>
#include <vector>

class StringParseUtility {
public:
    // "id:count,id:count,..." -> each id repeated count times, in the order of the pieces. A piece whose id or
    // count is not an integer adds nothing, and so does a count of 0 or less. An empty text gives an empty list.
    // A count above MaxCountPerPiece is clamped to it with an error: one mistyped number must not fill the memory.
    static std::vector<int> ParseIdCountList(std::string_view text, int capacity);
    static constexpr int MaxCountPerPiece = 100;

    // A decimal 32-bit integer with optional blanks around it and an optional leading sign; none for anything
    // else (empty, other characters, out of range).
    static std::optional<int> TryParseInt(std::string_view text);

    // Hours, minutes and seconds of a countdown text; divisions truncate toward zero.
    static void SplitSeconds(int seconds, int& hours, int& minutes, int& rest);
};
