#pragma once

#include <string>

#include <fmt/format.h>

namespace ValidateData {

// Keys that the game's code builds from a number in the data. They must stay the formats the battle background
// and the card book's category icons use.
inline std::string BackgroundKey(int bgId) {
    return fmt::format("Bg/{}", bgId);
}
inline std::string CategoryIconKey(int categoryNumber) {
    return fmt::format("Icon/Category{}", categoryNumber);
}

}  // namespace ValidateData
