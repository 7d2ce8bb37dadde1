#pragma once

// How the box widget moves to a new value.
enum class CounterUpdateMode : int {
    CountUp = 0,
    Immediately = 1,
};
