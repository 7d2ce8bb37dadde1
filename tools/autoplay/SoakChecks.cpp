#include "tools/autoplay/SoakChecks.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace Autoplay {

namespace {

using Sample = SoakSample;

// Solves the 3x3 system m x = v; false when it is (nearly) singular.
bool Solve3(double m[3][3], double v[3], double x[3]) {
    for (int c = 0; c < 3; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 3; ++r)
            if (std::abs(m[r][c]) > std::abs(m[pivot][c])) pivot = r;
        if (std::abs(m[pivot][c]) < 1e-9) return false;
        std::swap(m[c], m[pivot]);
        std::swap(v[c], v[pivot]);
        for (int r = 0; r < 3; ++r) {
            if (r == c) continue;
            const double f = m[r][c] / m[c][c];
            for (int k = 0; k < 3; ++k) m[r][k] -= f * m[c][k];
            v[r] -= f * v[c];
        }
    }
    for (int i = 0; i < 3; ++i) x[i] = v[i] / m[i][i];
    return true;
}

// A least-squares fit of count = x0 + x1 deck + x2 waves over the window; false when the deck never changed.
bool Fit(const std::vector<Sample>& window, long long Sample::*member, double x[3]) {
    double m[3][3] = {};
    double v[3] = {};
    for (const Sample& s : window) {
        const double row[3] = {1.0, static_cast<double>(s.deck), static_cast<double>(s.waves)};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) m[i][j] += row[i] * row[j];
            v[i] += row[i] * static_cast<double>(s.*member);
        }
    }
    return Solve3(m, v, x);
}

double Mean(const std::vector<Sample>& window, long long Sample::*member) {
    double sum = 0;
    for (const Sample& s : window) sum += static_cast<double>(s.*member);
    return window.empty() ? 0.0 : sum / static_cast<double>(window.size());
}

// The longest run of looks over which the deck stays within a couple of cards of its size at the run's start.
std::pair<size_t, size_t> LongestSteadyDeck(const std::vector<Sample>& window) {
    std::pair<size_t, size_t> best{0, 0};
    size_t begin = 0;
    while (begin < window.size()) {
        const long long first = window[begin].deck;
        const long long tolerance = std::max(2LL, first / 50);
        size_t end = begin + 1;
        while (end < window.size() && std::llabs(window[end].deck - first) <= tolerance) ++end;
        if (end - begin > best.second - best.first) best = {begin, end};
        begin = end;
    }
    return best;
}

// The slope of count over waves, by a plain least-squares line through [begin, end).
double WavesSlope(const std::vector<Sample>& window, long long Sample::*member, size_t begin, size_t end) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = begin; i < end; ++i) {
        const double x = static_cast<double>(window[i].waves);
        const double y = static_cast<double>(window[i].*member);
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double d = n * sxx - sx * sx;
    return std::abs(d) < 1e-9 ? 0.0 : (n * sxy - sx * sy) / d;
}

}  // namespace

std::string CheckFlat(const std::vector<Sample>& window, const char* what, long long Sample::*member, double percent,
                      double slack) {
    if (window.size() < 6) return {};
    const double mean = Mean(window, member);
    const double span = static_cast<double>(window.back().waves - window.front().waves);
    // While the deck grows a card every few waves, its size and the waves played rise together and one fit
    // cannot tell their costs apart: it may charge the deck's cards to the waves. Where the deck held still
    // over a good part of the window, that stretch alone says how the count follows the waves.
    const auto [steadyBegin, steadyEnd] = LongestSteadyDeck(window);
    const bool steady = steadyEnd - steadyBegin >= 6 &&
                        3.0 * static_cast<double>(window[steadyEnd - 1].waves - window[steadyBegin].waves) >= span;
    double x[3] = {};
    double growth = 0;
    if (steady)
        growth = WavesSlope(window, member, steadyBegin, steadyEnd) * span;
    else if (Fit(window, member, x))
        growth = x[2] * span;
    else  // the deck never changed: the plain change from the first to the last look
        growth = static_cast<double>(window.back().*member - window.front().*member);
    if (growth <= mean * percent / 100.0 + slack) return {};
    const std::string judged =
        steady ? fmt::format(", judged over waves {} to {} where the deck stayed at about {} cards",
                             window[steadyBegin].waves, window[steadyEnd - 1].waves, window[steadyBegin].deck)
               : std::string();
    return fmt::format(
        "{} grew by {:.0f} (mean {:.0f}, beyond what the deck's size explains{}) between waves {} and {} "
        "(more than {}%)",
        what, growth, mean, judged, window.front().waves, window.back().waves, percent);
}

std::string CheckResidentFlat(const std::vector<Sample>& window, double percent) {
    if (window.size() < 6) return {};
    double x[3] = {};
    const double perCard = Fit(window, &Sample::heap, x) ? std::max(x[1], 0.0) : 0.0;
    const size_t half = window.size() / 2;
    double early = 0;
    double late = 0;
    for (size_t i = 0; i < window.size(); ++i) {
        const double adjusted =
            static_cast<double>(window[i].rss) - perCard * static_cast<double>(window[i].deck - window.front().deck);
        (i < half ? early : late) = std::max(i < half ? early : late, adjusted);
    }
    if (late <= early * (1.0 + percent / 100.0)) return {};
    return fmt::format(
        "RSS grew from {:.1f} to {:.1f} MiB between waves {} and {}, beyond the deck's {:.0f} bytes a "
        "card (more than {}%)",
        early / 1048576.0, late / 1048576.0, window.front().waves, window.back().waves, perCard, percent);
}

}  // namespace Autoplay
