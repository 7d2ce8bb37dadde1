#pragma once

#include <cstdint>

// The occasion of a network check. It labels the check only (handlers and failure counts get it); the decision
// never depends on it.
enum class ConnectionCheckKind : std::int32_t {
    Boot = 0,
    Resume = 1,
    Event = 2,
    Ad = 3,
    ConnectionCheck = 4,
};
