#pragma once

// The menu's buttons, also their index in the view's button list.
enum class BossChallengeMenuButtonKind : int {
    LeftArrow = 0,
    RightArrow = 1,
    AdPlay = 2,
    Play = 3,
    Close = 4,
    Count = 5,
};

// The menu's texts, also their index in the view's text list. The header title is the template's own.
enum class BossChallengeMenuTextKind : int {
    HeaderTitle = 0,
    Level = 1,
    Reward = 2,
    OwnKey = 3,
    RecoveryTime = 4,
    Count = 5,
};

// Which arrows the shown level has.
enum class BossChallengeArrowMode : int {
    Both = 0,
    LeftOnly = 1,
    RightOnly = 2,
};
