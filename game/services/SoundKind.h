#pragma once

// The channel of a sound: one volume and one mixer group each.
enum class SoundKind : int {
    BGM = 0,
    SE = 1,
    Env = 2,
    Voice = 3,
};
