/*
 * Converts between ticks, system clock time points, calendar parts and local time, and answers
 * what time it is. The static DateTime calls go to the WallClock of the current runtime, and read
 * the device themselves when there is no runtime. A fixed WallClock works from its stored moment
 * and offset alone; otherwise the C library's time zone rules supply the offset.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <ctime>
#include <limits>

namespace Engine {

namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTime::TicksPerSecond>>;

// Rounds towards minus infinity, where plain division rounds towards zero: one tick before 1970,
// FloorDiv(-1, 10'000'000), has q = 0 and a remainder of -1, so it gives second -1 and not second
// 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int64_t DeviceLocalOffsetTicks(int64_t utcTicks) {
    const std::time_t seconds =
        static_cast<std::time_t>(FloorDiv(utcTicks - DateTime::UnixEpochTicks, DateTime::TicksPerSecond));
    std::tm local{};
    // A time the C library cannot convert gets offset 0, so its local time reads the same as UTC.
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * DateTime::TicksPerSecond;
}

int64_t DeviceLocalToUtc(int64_t localTicks) {
    const int64_t sinceEpoch = localTicks - DateTime::UnixEpochTicks;
    const int64_t dayCount = FloorDiv(sinceEpoch, DateTime::TicksPerDay);
    // Never negative, because the day was floored: one tick before 1970 is day -1 with TicksPerDay
    // - 1 left over, which is 23:59:59 on 1969-12-31.
    const int64_t inDay = sinceEpoch - dayCount * DateTime::TicksPerDay;
    const std::chrono::year_month_day date{
        std::chrono::sys_days{std::chrono::days{static_cast<std::chrono::days::rep>(dayCount)}}};
    std::tm parts{};
    parts.tm_year = static_cast<int>(date.year()) - 1900;
    parts.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    parts.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    parts.tm_hour = static_cast<int>(inDay / DateTime::TicksPerHour);
    parts.tm_min = static_cast<int>(inDay % DateTime::TicksPerHour / DateTime::TicksPerMinute);
    parts.tm_sec = static_cast<int>(inDay % DateTime::TicksPerMinute / DateTime::TicksPerSecond);
    parts.tm_isdst = -1;  // the zone's rules decide
    const std::time_t seconds = std::mktime(&parts);
    // mktime returns -1 both on failure and for the real second before 1970. Either way the offset
    // is looked up instead, with the local ticks read as if they were UTC.
    if (seconds == static_cast<std::time_t>(-1)) return localTicks - DeviceLocalOffsetTicks(localTicks);
    // The tm fields hold whole seconds only, so the fraction of a second is added back here.
    return DateTime::UnixEpochTicks + static_cast<int64_t>(seconds) * DateTime::TicksPerSecond +
           inDay % DateTime::TicksPerSecond;
}

}  // namespace

int64_t DateTime::UtcNowTicks() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->GetService<WallClock>().UtcNowTicks() : FromTimePoint(std::chrono::system_clock::now());
}

int64_t DateTime::LocalNowTicks() {
    Runtime* runtime = Runtime::TryCurrent();
    if (runtime) return runtime->GetService<WallClock>().LocalNowTicks();
    // One reading serves both the time and the offset, so the offset belongs to the moment that is
    // returned.
    const int64_t utc = FromTimePoint(std::chrono::system_clock::now());
    return utc + DeviceLocalOffsetTicks(utc);
}

int64_t DateTime::LocalToUtcTicks(int64_t localTicks) {
    Runtime* runtime = Runtime::TryCurrent();
    if (runtime) return runtime->GetService<WallClock>().LocalToUtcTicks(localTicks);
    return DeviceLocalToUtc(std::clamp<int64_t>(localTicks, 0, MaxTicks));
}

int64_t DateTime::FromTimePoint(std::chrono::system_clock::time_point t) {
    // Floored, so that times before 1970 also round down: 50 ns before the epoch becomes tick -1,
    // not 0.
    return UnixEpochTicks + std::chrono::floor<Ticks>(t.time_since_epoch()).count();
}

std::chrono::system_clock::time_point DateTime::ToTimePoint(int64_t utcTicks) {
    using Duration = std::chrono::system_clock::duration;
    // The system clock spans fewer years than ticks do: clamp instead of overflowing.
    constexpr int64_t limit = std::chrono::duration_cast<Ticks>(Duration::max()).count() - 1;
    // Tested before subtracting, because utcTicks - UnixEpochTicks would overflow int64_t for
    // values this close to its minimum.
    int64_t sinceEpoch =
        utcTicks < std::numeric_limits<int64_t>::min() + UnixEpochTicks ? -limit : utcTicks - UnixEpochTicks;
    if (sinceEpoch > limit) sinceEpoch = limit;
    if (sinceEpoch < -limit) sinceEpoch = -limit;
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<Duration>(Ticks(sinceEpoch)));
}

int64_t DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    const std::chrono::sys_days date = std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                                       std::chrono::day{static_cast<unsigned>(day)};
    // The time parts are added without a range check, so hour 24 lands on the next midnight.
    // FromParts(1970, 1, 2) is one day past the epoch: UnixEpochTicks + TicksPerDay.
    return UnixEpochTicks + static_cast<int64_t>(date.time_since_epoch().count()) * TicksPerDay +
           static_cast<int64_t>(hour) * TicksPerHour + static_cast<int64_t>(minute) * TicksPerMinute +
           static_cast<int64_t>(second) * TicksPerSecond;
}

WallClock& WallClock::Current() {
    return Runtime::Current().GetService<WallClock>();
}

void WallClock::Fix(int64_t utcTicks, int64_t localOffsetTicks) {
    _fixed = true;
    _utcTicks = utcTicks;
    _localOffsetTicks = localOffsetTicks;
}

int64_t WallClock::UtcNowTicks() const {
    return _fixed ? _utcTicks : DateTime::FromTimePoint(std::chrono::system_clock::now());
}

int64_t WallClock::LocalNowTicks() const {
    if (_fixed) return _utcTicks + _localOffsetTicks;
    const int64_t utc = UtcNowTicks();
    return utc + DeviceLocalOffsetTicks(utc);
}

int64_t WallClock::LocalToUtcTicks(int64_t localTicks) const {
    localTicks = std::clamp<int64_t>(localTicks, 0, DateTime::MaxTicks);
    // With a fixed offset of one hour, local 10:00 gives 09:00 UTC. The clamp covers the local
    // date only, so local tick 0 gives a result below 0.
    return _fixed ? localTicks - _localOffsetTicks : DeviceLocalToUtc(localTicks);
}

}  // namespace Engine
