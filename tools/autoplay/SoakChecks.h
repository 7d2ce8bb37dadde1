#pragma once

#include <string>
#include <vector>

namespace Autoplay {

// One look at the counts that must stay flat over a soak, taken as each battle scene has started.
struct SoakSample {
    int waves = 0;
    // Cards in the deck: each brings its own objects and subscriptions, and the deck grows with the pickups.
    long long deck = 0;
    long long objects = 0;
    long long subscriptions = 0;
    long long tasks = 0;
    long long rss = 0;
    long long heap = 0;
};

// Each returns an empty string when the count stays flat over the window, else what grew and by how much.
// Flat: with what the deck's size explains taken out, the growth over the window's waves stays within
// `percent` of the mean count (plus `slack`). A stage's own objects come and go; a leak grows with the waves.
std::string CheckFlat(const std::vector<SoakSample>& window, const char* what, long long SoakSample::*member,
                      double percent, double slack);

// The resident memory only ever steps up to a new high: the later half's highest, less what the heap's cost
// per card explains, stays within `percent` of the earlier half's.
std::string CheckResidentFlat(const std::vector<SoakSample>& window, double percent);

}  // namespace Autoplay
