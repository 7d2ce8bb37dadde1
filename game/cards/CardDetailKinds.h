#pragma once

// The card detail view's labels, by position in its text list.
enum class CardDetailTextKind : int {
    CardName = 0,
    CardExplanation = 1,
    // The fixed caption in front of the level.
    Level = 2,
    LevelValue = 3,
    Power = 4,
};

// The card detail view's pictures, by position in its image list.
enum class CardDetailImageKind : int {
    Front = 0,
    RareFront = 1,
    Content = 2,
};
