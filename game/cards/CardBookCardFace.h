#pragma once

// What a card book cell shows: nothing, the card's front (owned) or its back (not yet obtained).
enum class CardBookCardFace : int {
    Hide = 0,
    Show = 1,
    ShowBackFace = 2,
};

// How far a cell's card face has come.
enum class CardBookCardInitState : int {
    NotInitialized = 0,
    Initializing = 1,
    Initialized = 2,
};
