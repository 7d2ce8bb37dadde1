/*
 * Turns short texts of numbers into integers and id lists, and splits seconds into clock parts.
 * ParseIdCountList cuts its text at commas and colons and hands both halves of a piece to
 * TryParseInt, whose empty result drops that piece. Nothing is kept between calls.
 */
#include "game/services/StringParseUtility.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<int> StringParseUtility::TryParseInt(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    // Magnitude first, so that -2147483648 reads and a second sign does not.
    uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // Stopping before the end means a stray character, so "12a" is refused rather than read as 12.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int>::max());
    if (negative) {
        // The negative side reaches one further: 2147483648 passes here, but without the minus
        // sign it is refused below.
        if (magnitude > kMax + 1) return std::nullopt;
        return static_cast<int>(-static_cast<int64_t>(magnitude));
    }
    if (magnitude > kMax) return std::nullopt;
    return static_cast<int>(magnitude);
}

std::vector<int> StringParseUtility::ParseIdCountList(std::string_view text, int capacity) {
    std::vector<int> ids;
    if (text.empty()) return ids;
    if (capacity > 0) ids.reserve(static_cast<size_t>(capacity));
    size_t start = 0;
    // start may equal the size: after a closing comma one last empty piece is read, which has no
    // colon and is skipped. The last piece sets start to the size plus one, which ends the loop.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        std::string_view piece = text.substr(start, comma - start);
        start = comma + 1;

        // id:count; anything after a second colon is ignored.
        size_t colon = piece.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view countText = piece.substr(colon + 1);
        // For "7:3:9" this leaves "3"; without a second colon the whole rest is kept.
        countText = countText.substr(0, countText.find(':'));
        auto id = TryParseInt(piece.substr(0, colon));
        auto count = TryParseInt(countText);
        if (!id || !count) continue;
        if (*count > MaxCountPerPiece) {
            Engine::Log::Error(
                fmt::format("The count of \"{}\" is above {}; {} is used", piece, MaxCountPerPiece, MaxCountPerPiece));
            *count = MaxCountPerPiece;
        }
        for (int i = 0; i < *count; ++i) ids.push_back(*id);
    }
    return ids;
}

void StringParseUtility::SplitSeconds(int seconds, int& hours, int& minutes, int& rest) {
    hours = seconds / 3600;
    // 3725 seconds leave 125 after the hour, which gives 1, 2 and 5; -3725 gives -1, -2 and -5.
    minutes = seconds % 3600 / 60;
    rest = seconds % 3600 % 60;
}
