#pragma once

#include <chrono>
#include <cstdint>

#include "engine/core/Runtime.h"

namespace Engine {

// Wall-clock dates as ticks: 100-nanosecond units since 0001-01-01 00:00, the form saved documents keep. The
// clock is the device's unless a test fixes its own through WallClock.
struct DateTime {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
    // 1970-01-01 00:00.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
    // The last tick of 9999-12-31: local dates are kept between 0 and this.
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;

    static int64_t UtcNowTicks();
    // Now on the local clock: UTC plus the zone's offset at this moment.
    static int64_t LocalNowTicks();
    // The moment (UTC) that a local date and time stands for; dates outside 0..MaxTicks are clamped first.
    static int64_t LocalToUtcTicks(int64_t localTicks);

    static int64_t FromTimePoint(std::chrono::system_clock::time_point t);
    static std::chrono::system_clock::time_point ToTimePoint(int64_t utcTicks);
    // A calendar date and time (proleptic Gregorian), with no zone.
    static int64_t FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
};

// The clock behind DateTime in the current runtime; a fresh runtime reads the device's clock.
class WallClock : public RuntimeService {
public:
    static WallClock& Current();

    // From now on the clock reads this UTC moment and stands still until moved; local time is UTC plus the offset.
    void Fix(int64_t utcTicks, int64_t localOffsetTicks = 0);
    // Moves a fixed clock; a negative amount sets it back.
    void Advance(int64_t ticks) { _utcTicks += ticks; }
    void UseDevice() { _fixed = false; }
    bool IsFixed() const { return _fixed; }

    int64_t UtcNowTicks() const;
    int64_t LocalNowTicks() const;
    int64_t LocalToUtcTicks(int64_t localTicks) const;

private:
    bool _fixed = false;
    int64_t _utcTicks = 0;
    int64_t _localOffsetTicks = 0;
};

}  // namespace Engine
