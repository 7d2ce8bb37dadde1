#pragma once

// The card face's images, by their place in CardView's image array.
enum class CardImageSlot : int {
    Front = 0,
    RareFront = 1,
    Content = 2,
    FocusFrame = 3,
    Count = 4,
};

// The card face's labels, by their place in CardView's text array.
enum class CardTextSlot : int {
    Level = 0,
    LevelValue = 1,
    Power = 2,
    Price = 3,
    Count = 4,
};
