#include "tools/autoplay/SoakChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Autoplay::CheckFlat;
using Autoplay::SoakSample;

// A soak's looks every 10 waves from wave 100 to `last`: the deck grows a card every 3 waves until it fills at
// wave `fillsAt` and holds from there. Each card costs 80 KB of heap, and the lists that hold the cards take
// memory as they double; the stage's own objects come and go (a sawtooth over every 40 waves).
std::vector<SoakSample> Soak(int last, int fillsAt, const std::function<long long(int wave)>& extraHeap) {
    std::vector<SoakSample> window;
    for (int wave = 100; wave <= last; wave += 10) {
        SoakSample s;
        s.waves = wave;
        s.deck = 20 + (std::min(wave, fillsAt) - 100) / 3;
        long long lists = 64;
        while (lists < s.deck) lists *= 2;
        s.heap = 15'000'000 + 80'000 * s.deck + 4'000 * lists + (wave % 40) * 15'000 + extraHeap(wave);
        window.push_back(s);
    }
    return window;
}

TEST(SoakChecksTest, TheHeapCheckTellsALeakFromTheDecksGrowth) {
    const auto none = [](int) { return 0LL; };
    const auto leak = [](int w) { return 5'000LL * (w - 100); };
    struct Case {
        const char* name;
        int last;
        int fillsAt;
        std::function<long long(int)> extra;
        bool flagged;
    };
    const Case cases[] = {
        // What a long soak showed: one step up as the deck filled, flat for the hundreds of waves after. The
        // fit over the whole window charged the deck's cost to the waves.
        {"no leak, a step as the deck fills", 2400, 1550, [](int w) { return w >= 1550 ? 2'800'000LL : 0LL; }, false},
        {"no leak, the deck filling half-way", 2400, 1550, none, false},
        {"no leak, the deck still growing", 800, 2000, none, false},
        {"a leak of 5 KB a wave, the deck filling half-way", 2400, 1550, leak, true},
        {"a leak of 5 KB a wave, the deck filling early", 2400, 200, leak, true},
    };
    for (const Case& c : cases) {
        const std::string fault = CheckFlat(Soak(c.last, c.fillsAt, c.extra), "heap in use", &SoakSample::heap, 10, 0);
        EXPECT_EQ(!fault.empty(), c.flagged) << c.name << ": " << fault;
    }
}

TEST(SoakChecksTest, AStretchWithTheDeckHeldIsNamedWhenItFlagsGrowth) {
    const std::string fault =
        CheckFlat(Soak(2400, 200, [](int w) { return 5'000LL * (w - 100); }), "heap in use", &SoakSample::heap, 10, 0);
    EXPECT_NE(fault.find("judged over waves 200 to 2400"), std::string::npos) << fault;
}

}  // namespace
