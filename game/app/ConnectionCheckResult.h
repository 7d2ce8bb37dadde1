#pragma once

#include <cstdint>

// The outcome of a network check. The checker itself gives only Success, FailReachability and
// FailNetworkManager; callers may report the others.
enum class ConnectionCheckResult : std::int32_t {
    None = 0,
    Success = 1,
    // The platform reports the internet as not reachable.
    FailReachability = 2,
    // Reachable, but the network manager has had no answer above 0 ms and its last cycle went unanswered.
    FailNetworkManager = 3,
    FailAd = 4,
};
