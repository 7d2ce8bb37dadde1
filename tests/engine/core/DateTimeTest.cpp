/*
 * Checks calendar dates as tick counts, their conversion to and from system clock time points, and
 * the wall clock behind the current time. Ticks count from the first day of year 1. The wall clock
 * follows the device or stands at a fixed moment with a local offset; it is shared through
 * WallClock::Current(), so the test that fixes it hands it back to the device at the end.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/DateTime.h"
#include "support/EngineFixture.h"

using Engine::DateTime;
using Engine::WallClock;

namespace {

class DateTimeTest : public Testing::EngineFixture {};

TEST_F(DateTimeTest, CalendarDatesAsTicks) {
    EXPECT_EQ(DateTime::FromParts(1, 1, 1), 0);
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1), DateTime::UnixEpochTicks);
    // The key clock of a fresh save.
    EXPECT_EQ(DateTime::FromParts(2025, 4, 1), 638790624000000000LL);
    // 2024 is a leap year, so 29 February lies between the two dates and the difference is two
    // days; in a common year it would be one.
    EXPECT_EQ(DateTime::FromParts(2024, 3, 1) - DateTime::FromParts(2024, 2, 28), 2 * DateTime::TicksPerDay);
    // The last whole second of year 9999, plus one second less a tick, is the largest tick value.
    EXPECT_EQ(DateTime::FromParts(9999, 12, 31, 23, 59, 59) + DateTime::TicksPerSecond - 1, DateTime::MaxTicks);
}

TEST_F(DateTimeTest, TimePointsRoundTripAndExtremesClamp) {
    // The extra 1234567 ticks are a fraction of a second, which a conversion by whole seconds
    // would lose.
    const int64_t ticks = DateTime::FromParts(2025, 6, 1, 10, 30, 15) + 1234567;
    EXPECT_EQ(DateTime::FromTimePoint(DateTime::ToTimePoint(ticks)), ticks);
    // Beyond the system clock's span: clamped, never overflowed.
    EXPECT_GT(DateTime::ToTimePoint(DateTime::MaxTicks), DateTime::ToTimePoint(ticks));
    EXPECT_LT(DateTime::ToTimePoint(0), DateTime::ToTimePoint(ticks));
    EXPECT_GT(DateTime::ToTimePoint(INT64_MAX), DateTime::ToTimePoint(ticks));
    EXPECT_LT(DateTime::ToTimePoint(INT64_MIN), DateTime::ToTimePoint(ticks));
}

TEST_F(DateTimeTest, AFreshRuntimeReadsTheDeviceClock) {
    EXPECT_FALSE(WallClock::Current().IsFixed());
    const int64_t device = DateTime::FromTimePoint(std::chrono::system_clock::now());
    // The two clock reads happen at different moments, hence the tolerance of a minute. Doubles
    // near 6.4e17 are 128 ticks apart, which is nothing beside it.
    EXPECT_NEAR(static_cast<double>(DateTime::UtcNowTicks()), static_cast<double>(device),
                60.0 * DateTime::TicksPerSecond);
    // Local time and back gives the same moment.
    const int64_t local = DateTime::LocalNowTicks();
    EXPECT_NEAR(static_cast<double>(DateTime::LocalToUtcTicks(local)), static_cast<double>(DateTime::UtcNowTicks()),
                60.0 * DateTime::TicksPerSecond);
}

TEST_F(DateTimeTest, AFixedClockStandsStillUntilMoved) {
    const int64_t utc = DateTime::FromParts(2025, 6, 1, 1, 0, 0);
    const int64_t nineHours = 9 * DateTime::TicksPerHour;
    // Takes the UTC moment and the local offset: 01:00 UTC plus nine hours reads as 10:00 local.
    WallClock::Current().Fix(utc, nineHours);
    Frames(3);
    EXPECT_EQ(DateTime::UtcNowTicks(), utc);
    EXPECT_EQ(DateTime::LocalNowTicks(), DateTime::FromParts(2025, 6, 1, 10, 0, 0));
    // Converts a day other than the fixed one: the offset is taken from the argument, so 10:00 on
    // 4 June becomes 01:00 that day.
    EXPECT_EQ(DateTime::LocalToUtcTicks(DateTime::FromParts(2025, 6, 4, 10, 0, 0)), DateTime::FromParts(2025, 6, 4, 1));

    // A negative amount moves the clock back.
    WallClock::Current().Advance(-DateTime::TicksPerHour);
    EXPECT_EQ(DateTime::UtcNowTicks(), utc - DateTime::TicksPerHour);
    WallClock::Current().UseDevice();
    EXPECT_FALSE(WallClock::Current().IsFixed());
}

}  // namespace
