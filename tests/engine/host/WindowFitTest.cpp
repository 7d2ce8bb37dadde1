#include <gtest/gtest.h>

#include "engine/host/WindowHost.h"

using Engine::WindowHost;
using Engine::WindowSize;

namespace {

struct FitCase {
    const char* name;
    int usableWidth;
    int usableHeight;
    WindowSize expected;
};

// 85% of the usable height at 9:16; a display too narrow for that fits its width; no size gives the default.
TEST(WindowFitTest, TakesMostOfTheDisplaysHeightAtTheGamesAspect) {
    const FitCase cases[] = {
        {"laptop 1366x768 less a panel", 1366, 740, {354, 629}},
        {"full HD", 1920, 1050, {502, 892}},
        {"portrait monitor", 1080, 1880, {899, 1598}},
        {"narrow and tall", 400, 2000, {340, 604}},
        {"no display size", 0, 0, {540, 960}},
        {"tiny", 100, 100, {90, 160}},
    };
    for (const FitCase& c : cases) {
        const WindowSize size = WindowHost::FitToDisplay(c.usableWidth, c.usableHeight, 1080, 1920);
        EXPECT_EQ(size, c.expected) << c.name << ": " << size.width << "x" << size.height;
        EXPECT_LE(size.height, c.usableHeight > 0 ? std::max(c.usableHeight, 160) : 960) << c.name;
    }
}

}  // namespace
