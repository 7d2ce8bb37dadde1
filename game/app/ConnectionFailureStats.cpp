/*
 * Each recorded failure raises three counts: its result's, its kind's and the overall total.
 */
#include "game/app/ConnectionFailureStats.h"

namespace {
// The sum is made unsigned, because signed overflow is undefined: 2147483647 becomes -2147483648.
std::int32_t Incremented(std::int32_t count) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(count) + 1u);
}
}  // namespace

void ConnectionResultCounter::Record(ConnectionCheckResult result) {
    // The first failure with a result creates its entry at 0.
    std::int32_t& count = Counts[result];
    count = Incremented(count);
    TotalCount = Incremented(TotalCount);
}

void ConnectionResultCounter::Reset() {
    for (auto& [result, count] : Counts) count = 0;
    TotalCount = 0;
}

void ConnectionFailureStats::Record(ConnectionCheckKind kind, ConnectionCheckResult result) {
    Counters[kind].Record(result);
    TotalCount = Incremented(TotalCount);
}

void ConnectionFailureStats::Reset() {
    for (auto& [kind, counter] : Counters) counter.Reset();
    TotalCount = 0;
}
