#pragma once

// Music of an area's stage; master rows store the integer. Count means no music.
enum class BgmId : int {
    BGM_Field01 = 0,
    BGM_Field02 = 1,
    BGM_BossBattle = 2,
    BGM_GameOver = 3,
    Count = 4,
};
