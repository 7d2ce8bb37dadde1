#pragma once

#include <cstdint>
#include <map>

#include "game/app/ConnectionCheckKind.h"
#include "game/app/ConnectionCheckResult.h"

// The failures of one kind of check since the last reset. Counts wrap past the int range instead of overflowing.
struct ConnectionResultCounter {
    // Entries are never removed: a reset sets them to 0.
    std::map<ConnectionCheckResult, std::int32_t> Counts;
    std::int32_t TotalCount = 0;

    void Record(ConnectionCheckResult result);
    void Reset();
};

// The failed checks since the last success, by kind.
class ConnectionFailureStats {
public:
    // One counter for every kind that has failed since the record was made; entries are never removed.
    std::map<ConnectionCheckKind, ConnectionResultCounter> Counters;
    std::int32_t TotalCount = 0;

    void Record(ConnectionCheckKind kind, ConnectionCheckResult result);
    // Every count to 0, the entries kept.
    void Reset();
};
